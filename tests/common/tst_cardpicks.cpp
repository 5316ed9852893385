/*
 * Checks the windows that pick a record for the fleet, tariff, booking and customer cards, using
 * small archives the test writes itself, and checks what each pick loads and what a later save
 * writes. AppFixture gives each test its archive paths and records every message shown. listdriver
 * writes records in a card's own layout, runs searches, reads the listed lines and picks rows. A
 * modal window is reached through a whenModalOpens handler set before the click that opens it; the
 * handler runs during that click, so the values it captures are checked after the click returns.
 * The booking import is also tested for its year step and for a year that has no archive yet.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/Lists.h"

#include "bookings/ImpPrenotazioni.h"
#include "bookings/Prenotazioni.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/Card.h"
#include "common/CardWindow.h"
#include "common/ControlText.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "customers/Ricontatta.h"
#include "fleet/Autoparco.h"
#include "fleet/FotoVeicolo.h"
#include "fleet/TrovaAutomezzi.h"
#include "tariffs/Tariffario.h"
#include "tariffs/TrovaTariffa.h"
#include "ui_Autoparco.h"
#include "ui_Clienti.h"
#include "ui_Prenotazioni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using listdriver::click;
using listdriver::lines;
using listdriver::Values;

namespace {

// A booking the card accepts to save again, picked up in June 2031.
Values booking(const QString &client)
{
    // The date fields come in split form and joined form (GiornoRit, MeseRit, AnnoRit and
    // DataRit), and each split value matches its joined one, so the record reads the same from
    // either form.
    return {{"GiornoRit", "01"},       {"MeseRit", "Giugno"},
            {"AnnoRit", "2031"},       {"DataRit", "01/06/2031"},
            {"OreRit", "09"},          {"MinutiRit", "30"},
            {"OraRit", "09:30"},       {"GiornoRic", "03"},
            {"MeseRic", "Giugno"},     {"AnnoRic", "2031"},
            {"DataRic", "03/06/2031"}, {"OreRic", "18"},
            {"MinutiRic", "00"},       {"OraRic", "18:00"},
            {"Veicolo", "Scooter"},    {"Marca", "Vespa"},
            {"Modello", "GTS"},        {"Targa", "AB123"},
            {"Cliente", client},       {"Posti", "2"}};
}

// The cards whose Trova button loads a picked record into the card itself.
enum Card { FleetCard, TariffCard, BookingCard };

// Maps a data-row value back to its card's global window. A value outside the enum returns
// nullptr, and the test's QVERIFY stops on that.
TCardWindow *cardWindow(int card)
{
    switch (Card(card)) {
    case FleetCard:
        return frmAutoparco;
    case TariffCard:
        return frmTariffario;
    case BookingCard:
        return frmPrenotazioni;
    }
    return nullptr;
}

} // namespace

// Each test builds its own AppFixture, so no archive written in one test is seen by another.
class TestCardPicks : public QObject {
    Q_OBJECT
private slots:
    // Two records giving the same line: a pick loads the one chosen, with its number, and the
    // card's Salva then changes that record only.
    void wholeCard_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("row");
        // Stored as the widget's object name; the record field is this name without its
        // three-letter "txt" prefix.
        QTest::addColumn<QString>("edit"); // a card field the line does not show
        // Each card runs twice, once picking row 0 and once picking row 1, so a pick that always
        // loaded the first match of a line fails in one of the two rows.
        QTest::newRow("fleet, first") << int(FleetCard) << "Parco_Veicoli.pro"
                                      << "cmdTrova"
                                      << "autoparco" << 0 << "txtColore";
        QTest::newRow("fleet, second") << int(FleetCard) << "Parco_Veicoli.pro"
                                       << "cmdTrova"
                                       << "autoparco" << 1 << "txtColore";
        QTest::newRow("tariffs, first") << int(TariffCard) << "Tariffario.pro"
                                        << "cmdTrova"
                                        << "tariffario" << 0 << "txtEccedenza";
        QTest::newRow("tariffs, second") << int(TariffCard) << "Tariffario.pro"
                                         << "cmdTrova"
                                         << "tariffario" << 1 << "txtEccedenza";
        QTest::newRow("bookings, first") << int(BookingCard) << "2031.car"
                                         << "cmdTrova"
                                         << "prenotazioni" << 0 << "txtColore";
        QTest::newRow("bookings, second") << int(BookingCard) << "2031.car"
                                          << "cmdTrova"
                                          << "prenotazioni" << 1 << "txtColore";
    }
    void wholeCard()
    {
        QFETCH(int, which);
        QFETCH(QString, archive);
        QFETCH(QString, button);
        QFETCH(QString, keyword);
        QFETCH(int, row);
        QFETCH(QString, edit);
        AppFixture app;
        const QString path = app.file(archive);
        TCardWindow *card = cardWindow(which);
        QVERIFY(card);
        const records::RecordLayout &layout = card->card().buffer().layout();
        // For example "txtColore" becomes "Colore" and "txtEccedenza" becomes "Eccedenza", which
        // is the field name in the record layout.
        const QString field = edit.mid(3);
        QList<Values> twins;
        for (const QString &tag : {QStringLiteral("uno"), QStringLiteral("due")}) {
            // Both twins get the same base values for their card, so the search line built from
            // them is identical. They differ only in the hidden field set below.
            Values v = which == BookingCard ? booking("Rossi Mario")
                       : which == FleetCard ? Values{{"Tipo", "Scooter"},
                                                     {"Marca", "Vespa"},
                                                     {"Modello", "GTS"},
                                                     {"Targa", "AB123"}}
                                            : Values{{"Codice", "G1"},
                                                     {"Tariffa", "Giornaliera"},
                                                     {"Descrizione", "Scooter"},
                                                     {"Listino", "Estate"},
                                                     {"DescList", "Estate 2031"}};
            v.append({field, tag});
            // Fleet and tariff records also carry an attachment name that differs per twin, and
            // the card shows it in lblFile01.
            if (which != BookingCard)
                v.append({"File01", "allegato-" + tag});
            twins << v;
        }
        // The two twins are written one after the other, so the record for row r starts at byte r
        // times the layout size. The byte checks after the save rely on this.
        listdriver::appendRecords(path, layout, twins);
        if (which == FleetCard) {
            // Only the second vehicle has a photo.
            QVERIFY(foto::EnsureFolder());
            QImage photo(40, 30, QImage::Format_RGB32);
            photo.fill(Qt::red);
            // The photo is saved under "2", the number the second twin gets, since a picked row r
            // reports number r + 1.
            QVERIFY(photo.save(foto::PhotoPath("2"), "JPG"));
        }
        card->show();
        QApplication::processEvents();
        // The booking card works on one year's archive at a time, so 2031 is opened before
        // searching for the twins in 2031.car.
        if (which == BookingCard) {
            Ui::TfrmPrenotazioni *u = frmPrenotazioni->ui();
            u->txtAnno->setText("2031");
            click(u->btnApri);
        }
        // Snapshot taken before the pick and save, so the save can be compared against it byte for
        // byte.
        const QByteArray before = readAll(path);

        whenModalOpens([&](QWidget *w) {
            auto *search = qobject_cast<TSearchWindow *>(w);
            QVERIFY(search);
            // lblMemory names the archive the search window is working on, so it must match the
            // card's keyword.
            QCOMPARE(search->lblMemory()->text(), keyword);
            listdriver::search(search);
            QCOMPARE(lines(search).size(), 2);
            // Two equal lines prove the only way to tell the records apart is by the row picked.
            QCOMPARE(lines(search)[0], lines(search)[1]);
            listdriver::pickRow(search, row);
        });
        click(card->findChild<QAbstractButton *>(button));

        const QString tag = row == 0 ? QStringLiteral("uno") : QStringLiteral("due");
        // Row 1 must load record number "2", not the first record whose line matched.
        QCOMPARE(card->card().number(), QString::number(row + 1));
        QCOMPARE(fields::textOf(card->findChild<QWidget *>(edit)), tag);
        if (which != BookingCard)
            QCOMPARE(card->findChild<QLabel *>("lblFile01")->text(), "allegato-" + tag);
        if (which == FleetCard) {
            const QSize shown = frmAutoparco->photo().image.size();
            // The 40×30 image shows only for the second vehicle. Picking row 0 must not carry over
            // the photo of the other twin.
            QCOMPARE(shown == QSize(40, 30), row == 1);
        }

        fields::setTextOf(card->findChild<QWidget *>(edit), QStringLiteral("cambiato"));
        click(card->findChild<QAbstractButton *>("cmdSalva"));
        // Exactly one message, the save's own, so the save raised no warning.
        QCOMPARE(app.messages().entries.size(), 1); // the save's own message
        const QByteArray after = readAll(path);
        const int size = layout.size();
        // Same file size: the save rewrote the record in place and did not append a new one.
        QCOMPARE(after.size(), before.size());
        const int other = 1 - row;
        // For row 1 with layout size S, this compares bytes 0 to S−1, the other twin, which must
        // be left untouched.
        QCOMPARE(after.mid(other * size, size), before.mid(other * size, size));
        records::Record saved(layout);
        // The saved slot is decoded through the layout, which checks the edit landed in the picked
        // record's own field.
        saved.setBytes(after.mid(row * size, size));
        QCOMPARE(saved.get(field), QStringLiteral("cambiato"));
    }

    // The call-back list: only trimmed "Sì"; a pick loads the very record listed.
    void callBack()
    {
        AppFixture app;
        const QString path = app.file("Clienti.pro");
        // Only the first record has exactly "Sì". The "No" records and the lower-case "si" of
        // Bianchi must stay off the call-back list.
        listdriver::appendRecords(
            path, records::TRecCliente(),
            {{{"Cognome", "Rossi"}, {"Ricontatta", "S\u00ec"}, {"Questioni", "fattura"}},
             {{"Cognome", "Rossi"}, {"Ricontatta", "No"}, {"Questioni", "fattura"}},
             {{"Cognome", "Verdi"}, {"Ricontatta", "No"}},
             {{"Cognome", "Bianchi"}, {"Ricontatta", "si"}}});
        frmClienti->show();
        QApplication::processEvents();
        QStringList shown;
        whenModalOpens([&](QWidget *w) {
            auto *list = qobject_cast<TfrmRicontatta *>(w);
            QVERIFY(list);
            shown = lines(list);
            // Unlike the search window, the call-back list has no lblMemory label.
            QVERIFY(!list->lblMemory());
            listdriver::pickRow(list, 0);
        });
        click(frmClienti->ui()->cmdRicontatta);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].startsWith("Rossi "));
        // The line starts with the surname and ends with the questions after two spaces.
        QVERIFY(shown[0].endsWith("  fattura"));
        // lblPosizione "1" shows the card loaded the first record in the file, the one listed.
        QCOMPARE(frmClienti->ui()->lblPosizione->text(), QStringLiteral("1"));
        QVERIFY(frmClienti->ui()->chkRicontatta->isChecked());
        QVERIFY(app.messages().entries.isEmpty());
    }

    void callBackOfAnUnreadableArchive()
    {
        AppFixture app;
        const QString path = app.file("Clienti.pro");
        listdriver::appendRecords(path, records::TRecCliente(),
                                  {{{"Cognome", "Rossi"}, {"Ricontatta", "S\u00ec"}}});
        // Removes write permission before the window opens, so it cannot open the archive the way
        // it needs to.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        TfrmRicontatta w;
        w.show();
        QApplication::processEvents();
        // Write permission comes back before any check, because a failed check returns at once and
        // would otherwise leave the file read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QVERIFY(app.messages().entries[0].text.startsWith(
            "Attenzione: il sistema non permette di accedere all'archivio."));
        QVERIFY(lines(&w).isEmpty());
    }

    // The booking import's year step.
    void importYear_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("accepted");
        // A null typed value: this row keeps the year the window shows and presses Enter without
        // typing.
        QTest::newRow("this year, as shown") << QString() << false << true;
        QTest::newRow("three digits") << "202" << false << false;
        QTest::newRow("emptied") << "" << false << false;
        QTest::newRow("pasted letters") << "20a1" << true << false;
        // These are Arabic-Indic digits, not ASCII ones, and four of them must still be refused.
        QTest::newRow("pasted non-ASCII digits") << "\u0662\u0660\u0663\u0661" << true << false;
        QTest::newRow("another year") << "2031" << false << true;
    }
    void importYear()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(bool, accepted);
        AppFixture app;
        // The clock is fixed at 2029 so the year the window shows at the start is known.
        env::FixClock(QDateTime(QDate(2029, 4, 1), QTime(10, 0)));
        TfrmImpPrenotazioni w;
        w.show();
        QApplication::processEvents();
        QCOMPARE(w.txtAnno()->text(), QStringLiteral("2029"));
        QVERIFY(w.panAnno()->isVisible());
        QVERIFY(!w.panAvvio()->isVisible());
        QVERIFY(!w.panContainer()->isVisible());
        // The year that opens: for the untouched row it is the shown 2029, and for every other row
        // it is the text entered.
        const QString year = QTest::currentDataTag() == QByteArray("this year, as shown")
                                 ? QStringLiteral("2029")
                                 : typed;
        if (QTest::currentDataTag() != QByteArray("this year, as shown")) {
            w.txtAnno()->clear();
            // A pasted row puts the whole text in with one insert call instead of key by key.
            if (pasted)
                w.txtAnno()->insert(typed);
            else
                typeText(w.txtAnno(), typed);
        }
        // Enter moves to "Apri", whose own Enter opens the year.
        QTest::keyClick(w.txtAnno(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.btnApri()));
        QTest::keyClick(w.btnApri(), Qt::Key_Return);
        if (accepted) {
            QVERIFY(app.messages().entries.isEmpty());
            // An accepted year opens the archive file named after it, for example 2031 opens
            // 2031.car in the fixture's folder.
            QCOMPARE(w.lblFile()->text(), app.file(year + ".car"));
            QVERIFY(w.panAvvio()->isVisible());
            QVERIFY(!w.panAnno()->isVisible());
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtDataRit"));
        } else {
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
            QCOMPARE(
                app.messages().entries[0].text,
                QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
            QVERIFY(w.panAnno()->isVisible());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtAnno()));
        }
        env::FixClock(QDateTime());
    }

    void importOfAYearWithoutArchive()
    {
        AppFixture app;
        // Records the booking card's open year so the end of the test can show the import left it
        // alone.
        const QString bookingYear = built(frmPrenotazioni)->ui()->lblFile->text();
        TfrmImpPrenotazioni w;
        w.ensureBuilt();
        // Sets the keyword the import searches with; the test expects no lines from the new empty
        // archive.
        w.lblMemory()->setText("contratti_did_moto");
        w.show();
        QApplication::processEvents();
        w.txtAnno()->setText("2031");
        click(w.btnApri());
        listdriver::search(&w);
        // Opening a year with no archive creates 2031.car as an empty file, and the search over it
        // lists nothing.
        QVERIFY(QFile::exists(app.file("2031.car")));
        QCOMPARE(QFile(app.file("2031.car")).size(), qint64(0));
        QVERIFY(lines(&w).isEmpty());
        QCOMPARE(w.lblTrovate()->text(),
                 QStringLiteral("Il presente riepilogo contiene 0 schede."));
        // The booking card's open year is not touched.
        QCOMPARE(frmPrenotazioni->ui()->lblFile->text(), bookingYear);
    }
};

// QTEST_MAIN creates the application object and runs each private slot, running each _data row of
// a test in turn.
QTEST_MAIN(TestCardPicks)
#include "tst_cardpicks.moc"
