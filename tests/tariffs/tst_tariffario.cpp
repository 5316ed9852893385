/*
 * Drives the tariff card window through its widgets, covering how it opens, how amounts are
 * filtered and normalised, the required fields, saving to Tariffario.pro, navigation, duplication,
 * printing, hover help and the guide. Each test builds a fresh AppFixture, logs in and opens the
 * card from the launcher, then acts with QTest clicks and keys. It checks the fixture's message
 * and print logs, and the raw archive bytes. Each record takes 4218 bytes, and each field lies at
 * a fixed offset as a length byte followed by its text.
 */
#include "support/AppFixture.h"
#include "support/Files.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/ControlText.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "tariffs/Tariffario.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"
#include "ui_Tariffario.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// Expected message texts, compared literally against what the fixture records.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kChanged =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kDuplicateFirst = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa "
    "è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\rAl termine "
    "premere Salva per inserire la scheda in archivio.");

Ui::TfrmTariffario *ui()
{
    return frmTariffario->ui();
}

// The length byte and the text of a field as it lies in the file.
QByteArray fieldBytes(const QByteArray &text)
{
    // Builds the expected bytes of a stored field, for example "GIO-01" gives the byte 6 and six
    // characters, seven bytes in all.
    return char(text.size()) + text;
}

// Logs in, clicks the launcher icon and waits until the card window is active.
void openCard(AppFixture &app)
{
    app.login();
    QTest::mouseClick(frmAvvio->ui()->imgApp05, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(frmTariffario));
}

void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Empties an edit the way the desk does: into it, to the end, Backspace until nothing is left.
void clearByKeys(QWidget *w)
{
    // Sixty Backspaces after End empty a line edit of up to sixty characters; a longer text would
    // keep its first characters.
    w->setFocus();
    QTest::keyClick(w, Qt::Key_End);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(w, Qt::Key_Backspace);
}

void typeInto(QWidget *w, const QString &text)
{
    // Moves the focus there first, so typing starts in that widget and later focus moves leave
    // from it.
    w->setFocus();
    typeText(w, text);
}

// The five fields a tariff needs, typed in.
void fillMandatory(const QString &code = QStringLiteral("GIO-01"))
{
    // The fields are typed in the order the save checks them in mandatoryFieldsInOrder.
    typeInto(ui()->txtTariffa, QStringLiteral("Giornaliera"));
    typeInto(ui()->txtDescrizione, QStringLiteral("Noleggio giornaliero scooter"));
    typeInto(ui()->txtCodice, code);
    typeInto(ui()->txtListino, QStringLiteral("Estate"));
    typeInto(ui()->txtDescList, QStringLiteral("Scooter 125 un giorno"));
}

QString file(AppFixture &app)
{
    // The archive's path inside the fixture's files.
    return app.file(QStringLiteral("Tariffario.pro"));
}

} // namespace

class TestTariffario : public QObject {
    Q_OBJECT
private slots:
    void opensOnANewCard()
    {
        AppFixture app;
        openCard(app);
        // The title starts with a blank, and opening the card hides the launcher.
        QCOMPARE(frmTariffario->windowTitle(), QStringLiteral(" Velarion - Listino Tariffe"));
        QVERIFY(!frmAvvio->isVisible());
        QCOMPARE(ui()->txtImporto->text(), QStringLiteral("0,00"));
        QCOMPARE(ui()->txtPrezzoList->text(), QStringLiteral("0,00"));
        QCOMPARE(ui()->lblPosizione->text(), QString());
        // The card opened under a still mouse keeps its status line until the mouse moves.
        QCOMPARE(ui()->panInfo->text(), QStringLiteral("Pronto per stampare una nuova scheda..."));
        QVERIFY(ui()->txtTariffa->hasFocus());
        QVERIFY(ui()->effTariffa->isVisible());
        // The tariff combo opens with no item selected.
        QCOMPARE(ui()->txtTariffa->currentIndex(), -1);
        // The combo holds 19 items, and the last one, at index 18, is "1000 cc".
        QCOMPARE(ui()->txtAlimentazione->count(), 19);
        QCOMPARE(ui()->txtAlimentazione->itemText(18), QStringLiteral("1000 cc"));
    }

    // Amounts keep at least two and at most four decimals, rounding the rest, for example 12,34567
    // gives 12,3457. Text that is not a number, such as two commas or nothing, becomes 0,00. In
    // the last row, typing keeps only digits and the comma, so 4, 5, the comma and 2 give "45,2",
    // shown as "45,20".
    void amountNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "txtImporto"
                               << "35"
                               << "35,00";
        QTest::newRow("four decimals") << "txtImporto"
                                       << "12,34567"
                                       << "12,3457";
        QTest::newRow("one decimal") << "txtPrezzoList"
                                     << "12,5"
                                     << "12,50";
        QTest::newRow("leading comma") << "txtPrezzoList"
                                       << ",5"
                                       << "0,50";
        QTest::newRow("two commas") << "txtImporto"
                                    << "1,2,3"
                                    << "0,00";
        QTest::newRow("empty") << "txtPrezzoList"
                               << ""
                               << "0,00";
        QTest::newRow("letters refused") << "txtImporto"
                                         << "a4b.-5 €,x2"
                                         << "45,20";
    }
    void amountNormalisedOnLeaving()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture app;
        openCard(app);
        auto *edit = built(frmTariffario)->findChild<QLineEdit *>(field);
        clearByKeys(edit);
        QCOMPARE(edit->text(), QString());
        typeText(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return); // leaves along the Enter chain
        // Normalising happens on leaving, so the test first checks that Return took the focus
        // elsewhere.
        QVERIFY(!edit->hasFocus());
        QCOMPARE(edit->text(), shown);
    }

    // Salva clicked while the amount still has the focus: the file gets the amount as the screen
    // then shows it, not as it was typed.
    void amountStoredAsShownWhenSavedAtOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The offset is where the field lies in the record, 128 for the amount and 1378 for the
        // price-list price, so the check reads the length byte and text there.
        QTest::newRow("one decimal") << "txtImporto" << 128 << "12,5"
                                     << "12,50";
        QTest::newRow("lone comma") << "txtPrezzoList" << 1378 << ","
                                    << "0,00";
        QTest::newRow("five decimals") << "txtImporto" << 128 << "7,123456"
                                       << "7,1235";
        QTest::newRow("emptied") << "txtPrezzoList" << 1378 << ""
                                 << "0,00";
    }
    void amountStoredAsShownWhenSavedAtOnce()
    {
        QFETCH(QString, field);
        QFETCH(int, offset);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        AppFixture app;
        openCard(app);
        fillMandatory();
        auto *edit = built(frmTariffario)->findChild<QLineEdit *>(field);
        clearByKeys(edit);
        typeText(edit, typed);
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kInserted);
        // The edit still has the focus after the save, yet it already shows the normalised amount.
        QCOMPARE(edit->text(), stored);
        const QByteArray bytes = readAll(file(app));
        // For "7,123456" it reads seven bytes at 128 and expects the byte 6 followed by "7,1235".
        QCOMPARE(bytes.mid(offset, stored.size() + 1), fieldBytes(stored.toLatin1()));
    }

    void lettersRefusedWhileTyping()
    {
        AppFixture app;
        openCard(app);
        clearByKeys(ui()->txtImporto);
        // Only digits and the comma get through, so "1a2 ,b5é-" leaves "12,5"; the blank, the
        // letters and the minus are dropped.
        typeText(ui()->txtImporto, QStringLiteral("1a2 ,b5é-"));
        QCOMPARE(ui()->txtImporto->text(), QStringLiteral("12,5"));
        // Other fields take any character.
        typeInto(ui()->txtNote, QStringLiteral("a/b & è"));
        QCOMPARE(ui()->txtNote->text(), QStringLiteral("a/b & è"));
        typeInto(ui()->txtIban, QStringLiteral(" it60x"));
        // The IBAN field drops the leading blank and turns letters to upper case.
        QCOMPARE(ui()->txtIban->text(), QStringLiteral("IT60X"));
    }

    void saveWritesTheRecord()
    {
        AppFixture app;
        openCard(app);
        fillMandatory();
        typeInto(ui()->txtVeicolo, QStringLiteral("Quad da spiaggia")); // not an item: kept
        clearByKeys(ui()->txtImporto);
        typeText(ui()->txtImporto, QStringLiteral("35"));
        QTest::keyClick(ui()->txtImporto, Qt::Key_Return);
        QCOMPARE(ui()->txtImporto->text(), QStringLiteral("35,00"));
        ui()->lblFile01->setText(QStringLiteral("listino.pdf")); // as the attachment dialog does

        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text, kInserted);
        // The first save gives the card position 1 in the archive.
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));

        const QByteArray bytes = readAll(file(app));
        // One record fills the file, 4218 bytes; the checks below read fields at their offsets:
        // tariff 0, code 107, amount 128, vehicle 641, price list 1327, list price 1378,
        // attachment 2712.
        QCOMPARE(bytes.size(), 4218);
        QCOMPARE(bytes.mid(0, 12), fieldBytes("Giornaliera"));
        QCOMPARE(bytes.mid(107, 7), fieldBytes("GIO-01"));
        QCOMPARE(bytes.mid(128, 6), fieldBytes("35,00"));
        QCOMPARE(bytes.mid(641, 17), fieldBytes("Quad da spiaggia"));
        QCOMPARE(bytes.mid(1327, 7), fieldBytes("Estate"));
        // The list price was never touched, so it is stored as the 0,00 the card opened with.
        QCOMPARE(bytes.mid(1378, 5), fieldBytes("0,00"));
        QCOMPARE(bytes.mid(2712, 12), fieldBytes("listino.pdf"));

        // Saving again overwrites the same record.
        typeInto(ui()->txtNote, QStringLiteral("Casco incluso"));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kChanged);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        const QByteArray again = readAll(file(app));
        // The size is unchanged, so the second save rewrote record 1 instead of appending, and the
        // note now lies at 1677.
        QCOMPARE(again.size(), 4218);
        QCOMPARE(again.mid(1677, 14), fieldBytes("Casco incluso"));
    }

    void mandatoryFieldsInOrder_data()
    {
        QTest::addColumn<int>("filled"); // how many of the five, in their order, are typed
        QTest::addColumn<QString>("blankInstead"); // a field holding only blanks
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");
        QTest::newRow("none") << 0 << ""
                              << "il tipo di tariffa."
                              << "txtTariffa";
        QTest::newRow("kind") << 1 << ""
                              << "la descrizione della tariffa."
                              << "txtDescrizione";
        QTest::newRow("code blank") << 2 << "txtCodice"
                                    << "il codice della tariffa."
                                    << "txtCodice";
        QTest::newRow("price list") << 3 << ""
                                    << "il nome del listino di appartenenza della "
                                       "tariffa."
                                    << "txtListino";
        QTest::newRow("list description") << 4 << ""
                                          << "la descrizione della tariffa da riportare in listino."
                                          << "txtDescList";
    }
    void mandatoryFieldsInOrder()
    {
        QFETCH(int, filled);
        QFETCH(QString, blankInstead);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        AppFixture app;
        openCard(app);
        const QList<QWidget *> five = {ui()->txtTariffa, ui()->txtDescrizione, ui()->txtCodice,
                                       ui()->txtListino, ui()->txtDescList};
        // Types "x" into the first `filled` fields, in the order the save checks them.
        for (int i = 0; i < filled; ++i)
            typeInto(five[i], QStringLiteral("x"));
        // In the blank row the code holds three blanks, and the warning shows that blanks count as
        // empty.
        if (!blankInstead.isEmpty())
            typeInto(built(frmTariffario)->findChild<QWidget *>(blankInstead),
                     QStringLiteral("   "));
        // The focus moves away first, so the later check proves the save put it on the missing
        // field.
        ui()->txtNote->setFocus();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                     warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused save creates no archive file and gives the card no position.
        QVERIFY(!QFile::exists(file(app)));
        QCOMPARE(ui()->lblPosizione->text(), QString());
    }

    void navigationAndNew()
    {
        AppFixture app;
        openCard(app);
        // Moving on an empty archive reports that it holds no card and leaves a zero-length file
        // behind.
        click(ui()->cmdPrimo);
        QCOMPARE(app.messages().entries.last().text, kEmpty);
        QVERIFY(QFile::exists(file(app)));
        QCOMPARE(readAll(file(app)).size(), 0);

        // Each pass starts a new card and saves it, appending a record, so three records follow.
        for (const char *code : {"A-1", "B-2", "C-3"}) {
            click(ui()->cmdNuovo);
            fillMandatory(QString::fromLatin1(code));
            click(ui()->cmdSalva);
        }
        QCOMPARE(readAll(file(app)).size(), 3 * 4218);
        // Clears the log, so the final isEmpty check covers only the navigation clicks.
        app.messages().entries.clear();

        click(ui()->cmdPrimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("A-1"));
        QCOMPARE(ui()->txtTariffa->currentText(), QStringLiteral("Giornaliera"));
        click(ui()->cmdIndietro); // on record 1: nothing
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        click(ui()->cmdAvanti);
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("B-2"));
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        click(ui()->cmdAvanti); // on the last: nothing
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        click(ui()->cmdIndietro);
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("B-2"));
        QVERIFY(app.messages().entries.isEmpty());

        click(ui()->cmdNuovo);
        // A new card has no position, empty fields and both amounts at 0,00, and the focus is back
        // on the tariff combo.
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->txtCodice->text(), QString());
        QCOMPARE(ui()->txtImporto->text(), QStringLiteral("0,00"));
        QCOMPARE(ui()->txtPrezzoList->text(), QStringLiteral("0,00"));
        QVERIFY(ui()->txtTariffa->hasFocus());
        click(ui()->cmdAvanti); // a new card goes on to record 1
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("A-1"));
    }

    // Loading a record again shows its own values, whatever the desk typed over them in
    // between, also where it was the value already shown: in an edit, a combo that takes any
    // text and an amount, which is then stored as it was read (a figure the program cannot
    // read, "12.50", is not rewritten by the save).
    void loadingAgainReplacesWhatWasTyped_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("edit") << "txtDescrizione"
                              << "Descrizione"
                              << "Honda SH 125i - 1 giorno"
                              << "Honda SH 125i - 2 giorni";
        QTest::newRow("edit emptied") << "txtCodice"
                                      << "Codice"
                                      << "HON-7"
                                      << "";
        QTest::newRow("combo") << "txtTariffa"
                               << "Tariffa"
                               << "Giornaliera"
                               << "Oraria";
        QTest::newRow("amount") << "txtImporto"
                                << "Importo"
                                << "12.50"
                                << "35";
        QTest::newRow("amount emptied") << "txtPrezzoList"
                                        << "PrezzoList"
                                        << "31,50"
                                        << "";
    }
    void loadingAgainReplacesWhatWasTyped()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        AppFixture app;
        {
            // The record is written straight through the archive layer, so its values skip the
            // card's filtering, and an amount such as "12.50" with a dot reaches the file as it
            // is; the block closes the file before the card opens it.
            records::Record r(records::TRecTariffa());
            r.set(u"Tariffa", QStringLiteral("Settimanale"));
            r.set(u"Descrizione", QStringLiteral("Vespa GTS 300 - 7 giorni"));
            r.set(u"Codice", QStringLiteral("VES-3"));
            r.set(u"Listino", QStringLiteral("Estate 2024"));
            r.set(u"DescList", QStringLiteral("Vespa GTS 300 - 7 giorni"));
            r.set(field, stored);
            records::ArchiveFile f(file(app), records::TRecTariffa());
            f.openOrCreate();
            f.append(r);
            f.close();
        }
        const QByteArray before = readAll(file(app));
        openCard(app);
        QWidget *w = frmTariffario->findChild<QWidget *>(control);
        QVERIFY(w);
        click(ui()->cmdPrimo);
        // textOf reads the shown text whatever kind of control it is.
        QCOMPARE(fields::textOf(w), stored);
        clearByKeys(w);
        typeText(w, typed);
        QCOMPARE(fields::textOf(w), typed);
        click(ui()->cmdPrimo);
        QCOMPARE(fields::textOf(w), stored);
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kChanged);
        // Saving the reloaded card reports a change, yet it writes the very same bytes, so each
        // value, including the unreadable amount, goes back as it was read.
        QCOMPARE(readAll(file(app)), before);
    }

    void duplicate()
    {
        AppFixture app;
        openCard(app);
        fillMandatory();
        // Duplicating a card that was never saved only warns, and the typed values stay.
        click(ui()->cmdDuplica);
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries.last().text, kDuplicateFirst);
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("GIO-01"));

        // Sets the attachment labels by hand, as the attachment dialog does, so the copy can be
        // checked for dropping them.
        ui()->lblFile01->setText(QStringLiteral("foto.jpg"));
        ui()->lblDesc01->setText(QStringLiteral("Foto"));
        click(ui()->cmdSalva);
        const QByteArray first = readAll(file(app));
        // The focus moves away, so the check below proves the duplication put it back on the
        // tariff combo.
        ui()->txtNote->setFocus();
        click(ui()->cmdDuplica);
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Information);
        QCOMPARE(app.messages().entries.last().text, kDuplicated);
        // The copy has no position and no attachment, and it keeps the other values, such as the
        // code.
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->lblFile01->text(), QString());
        QCOMPARE(ui()->lblDesc01->text(), QString());
        QCOMPARE(ui()->txtCodice->text(), QStringLiteral("GIO-01"));
        QVERIFY(ui()->txtTariffa->hasFocus());

        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kInserted);
        // Saving the copy appends it as record 2, and the first record's bytes stay as they were.
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("2"));
        const QByteArray both = readAll(file(app));
        QCOMPARE(both.size(), 2 * 4218);
        QCOMPARE(both.left(4218), first);
        QCOMPARE(both.mid(4218 + 107, 7), fieldBytes("GIO-01"));
        // A zero length byte at the attachment offset of the second record means an empty field.
        QCOMPARE(both.at(4218 + 2712), '\0'); // no attachment on the copy
    }

    void showingAgainStartsANewCard()
    {
        AppFixture app;
        openCard(app);
        fillMandatory();
        click(ui()->cmdSalva);
        // Closing hides the card and brings the launcher back.
        click(ui()->cmdEsci);
        QVERIFY(!frmTariffario->isVisible());
        QVERIFY(frmAvvio->isVisible());
        // Reopened from the launcher's button, the card starts new even though a record was just
        // saved.
        QTest::mouseClick(frmAvvio->ui()->btnApp05, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmTariffario));
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->txtCodice->text(), QString());
        QCOMPARE(ui()->txtImporto->text(), QStringLiteral("0,00"));
    }

    void unwritableArchiveKeepsItsData()
    {
        AppFixture app;
        openCard(app);
        fillMandatory();
        click(ui()->cmdSalva);
        const QByteArray before = readAll(file(app));
        // With the archive made read-only, the save must report the access error and leave the
        // bytes and the position as they were.
        QVERIFY(QFile::setPermissions(file(app), QFile::ReadOwner | QFile::ReadUser));
        typeInto(ui()->txtNote, QStringLiteral("modifica"));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Error);
        QCOMPARE(app.messages().entries.last().text, CardController::AccessErrorText());
        QCOMPARE(readAll(file(app)), before);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        // Gives write permission back, so the file is writable again once the test ends.
        QFile::setPermissions(file(app), QFile::ReadOwner | QFile::WriteOwner);
    }

    void buttonsSayWhatTheyDo()
    {
        AppFixture app;
        openCard(app);
        // Every button needs an accessible name, and a failure message names the button that lacks
        // one.
        for (QAbstractButton *b : built(frmTariffario)->findChildren<QAbstractButton *>())
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        // Hovering a button puts its description in the status line, the same text as its
        // accessible description.
        QTest::mouseMove(ui()->cmdSalva);
        QCOMPARE(ui()->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
        QCOMPARE(ui()->cmdSalva->accessibleDescription(), ui()->panInfo->text());
        QTest::mouseMove(ui()->btnIban);
        QCOMPARE(ui()->panInfo->text(), QStringLiteral("Controlla l'IBAN."));
        // A point inside the section shape, where there is no button, empties the status line.
        QTest::mouseMove(ui()->shpSezione03, QPoint(3, 100));
        QCOMPARE(ui()->panInfo->text(), QString());
        // "Stampa" prints the tariff sheet of the card shown, and the card stays.
        fillMandatory();
        click(ui()->cmdStampa);
        QCOMPARE(app.prints().printed.size(), 1);
        const report::Document &sheet = app.prints().printed.first();
        QCOMPARE(sheet.find(QStringLiteral("txtTitolo"))->text,
                 QStringLiteral("SCHEDA TARIFFA NOLEGGIO VEICOLO"));
        // On the sheet, each titCampo holds a label and the matching txtCampo holds the card's
        // value.
        QCOMPARE(sheet.find(QStringLiteral("titCampo01"))->text, QStringLiteral("Tariffa:"));
        QCOMPARE(sheet.find(QStringLiteral("txtCampo01"))->text, QStringLiteral("Giornaliera"));
        QCOMPARE(sheet.find(QStringLiteral("titCampo03"))->text, QStringLiteral("Codice:"));
        QCOMPARE(sheet.find(QStringLiteral("txtCampo03"))->text, QStringLiteral("GIO-01"));
        QCOMPARE(sheet.find(QStringLiteral("txtCampo14"))->text,
                 QStringLiteral("Scooter 125 un giorno"));
        QVERIFY(app.prints().previewed.isEmpty());
        QVERIFY(app.messages().entries.isEmpty());
        QVERIFY(frmTariffario->isVisible());
    }

    void help()
    {
        AppFixture app;
        openCard(app);
        QString title, text;
        // The callback gets the modal window when it opens and copies its title and help text out,
        // so they can be checked after the click returns.
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            text = g->helpText();
        });
        click(ui()->cmdGuida);
        QCOMPARE(title, QStringLiteral("App Listino Tariffe"));
        // Paragraphs are split on a blank line in CRLF form; the text must have six, with the last
        // one ending on the Excel sentence.
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 6);
        QVERIFY(paragraphs[1].contains(QStringLiteral("l'importo unitario, i dati")));
        QVERIFY(paragraphs[5].endsWith(QStringLiteral("in un foglio di lavoro di Excel.")));
    }
};

QTEST_MAIN(TestTariffario)
#include "tst_tariffario.moc"
