/*
 * Drives the bookings window end to end with real clicks and keystrokes. It checks what the window
 * shows, which messages it raises and which bytes reach each year's archive file. Each test builds
 * its own AppFixture, logs in, opens the window from the start form and usually opens a year
 * before touching the card. The helpers below wrap those steps so that the tests read as user
 * actions. Assertions read dialogs from the fixture's recorded messages, and archives are read
 * back raw to check fixed offsets inside 704-byte records.
 */
#include "support/AppFixture.h"
#include "support/Files.h"

#include "app/Avvio.h"
#include "bookings/Prenotazioni.h"
#include "common/Card.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/Environment.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWheelEvent>

namespace {

// The window's message texts, compared whole, so any change of wording, accent or punctuation in
// the window must be copied here.
const QString kYearWarning =
    QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
const QString kSaved = QStringLiteral("La scheda corrente è stata salvata in archivio.");
const QString kChanged =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Also appears as the second paragraph, after a "\n\r\n\r" separator, of the date messages built
// in dates_data.
const QString kNeedsDate =
    QStringLiteral("Per poter salvare la scheda è necessario indicare una data valida.");

// Reaches the generated form of the global booking window, so each call reads whatever window is
// current rather than a pointer kept from an earlier test.
Ui::TfrmPrenotazioni *ui()
{
    return frmPrenotazioni->ui();
}

// Builds the archive form of one text field: a single length byte followed by the text's bytes;
// "15" gives 3 bytes, 2 then '1' and '5'. The length fits the byte only for texts of at most 255
// bytes, which every call here respects.
QByteArray fieldBytes(const QByteArray &text)
{
    return char(text.size()) + text;
}

void click(QAbstractButton *b)
{
    // With no position given, QTest clicks the centre of the button.
    QTest::mouseClick(b, Qt::LeftButton);
}

void typeInto(QWidget *w, const QString &text)
{
    // Focus comes first so the key events reach the widget the same way a user's typing would.
    w->setFocus();
    typeText(w, text);
}

// Chooses an entry from a combo's list, as picking it with the mouse does.
void pick(QComboBox *combo, const QString &item)
{
    // findText matches exactly and case-sensitively by default, so "marzo" would not find "Marzo".
    // A missing item fails the check with the item's name as the message.
    const int i = combo->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    // Setting the index stands in for choosing from the open list; typing would not work, because
    // these combos refuse typed text (see pickOnlyCombos).
    combo->setCurrentIndex(i);
}

void showWindow(AppFixture &app)
{
    // Login must come first, because the start form's app image only opens the bookings window for
    // a logged-in session.
    app.login();
    QTest::mouseClick(frmAvvio->ui()->imgApp07, Qt::LeftButton);
    // Waiting for activation makes the later hasFocus checks reliable, since focus is only given
    // to an active window.
    QVERIFY(QTest::qWaitForWindowActive(frmPrenotazioni));
}

// Types the year over the current one and presses "Apri".
void openYear(const QString &year)
{
    // The field is cleared by End plus six Backspaces, which covers any year of up to six
    // characters. The new year is then typed key by key, so it passes through the field's input
    // filtering.
    QLineEdit *anno = ui()->txtAnno;
    anno->setFocus();
    QTest::keyClick(anno, Qt::Key_End);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(anno, Qt::Key_Backspace);
    typeText(anno, year);
    click(ui()->btnApri);
}

// A complete booking: 15 to 18 March, 09:30 to 18:00.
void fillValid(const QString &customer = QStringLiteral("Rossi Mario"))
{
    // Day, month and time fields are picked from their lists, while the free-text fields are
    // typed. The plate "ab 123cd" later reads "AB123CD", as savesAValidBooking checks.
    pick(ui()->txtGiornoRit, QStringLiteral("15"));
    pick(ui()->txtMeseRit, QStringLiteral("Marzo"));
    pick(ui()->txtOreRit, QStringLiteral("09"));
    pick(ui()->txtMinutiRit, QStringLiteral("30"));
    pick(ui()->txtGiornoRic, QStringLiteral("18"));
    pick(ui()->txtMeseRic, QStringLiteral("Marzo"));
    pick(ui()->txtOreRic, QStringLiteral("18"));
    pick(ui()->txtMinutiRic, QStringLiteral("00"));
    typeInto(ui()->txtVeicolo, QStringLiteral("Scooter"));
    typeInto(ui()->txtMarca, QStringLiteral("Piaggio"));
    typeInto(ui()->txtModello, QStringLiteral("Beverly 300"));
    typeInto(ui()->txtTarga, QStringLiteral("ab 123cd"));
    typeInto(ui()->txtCliente, customer);
}

// Each year has its own archive named after it in the fixture folder. The default 2024 matches the
// year most tests open.
QString carFile(AppFixture &app, const QString &year = QStringLiteral("2024"))
{
    return app.file(year + QStringLiteral(".car"));
}

QStringList filesIn(AppFixture &app)
{
    // Hidden files are listed as well, so a refused year that left even a hidden file behind would
    // change the list.
    return QDir(app.folder()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// Each private slot is one behaviour. Every slot builds its own AppFixture, so archives and
// recorded messages start empty in each test.
class TestPrenotazioni : public QObject {
    Q_OBJECT
private slots:
    void showsTheYearPanel()
    {
        AppFixture app;
        // The clock is fixed so that the year offered by default is known: 1 June 2025 gives
        // "2025".
        env::FixClock(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        showWindow(app);
        QCOMPARE(frmPrenotazioni->windowTitle(), QStringLiteral(" Velarion - Prenotazione Mezzi"));
        QVERIFY(ui()->panAvvio->isVisible());
        QVERIFY(!ui()->panContainer->isVisible());
        QCOMPARE(ui()->txtAnno->text(), QStringLiteral("2025"));
        QVERIFY(ui()->txtAnno->hasFocus());
        // "FilePath" is the label's text before any year opens; yearMustBeFourDigits checks that a
        // refused year leaves it there.
        QCOMPARE(ui()->lblFile->text(), QStringLiteral("FilePath"));
    }

    void opensTheYear()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        QVERIFY(app.messages().entries.isEmpty());
        QCOMPARE(ui()->lblFile->text(), carFile(app));
        QCOMPARE(ui()->lblAnnoRit->text(), QStringLiteral("2024"));
        QCOMPARE(ui()->lblAnnoRic->text(), QStringLiteral("2024"));
        QCOMPARE(frmPrenotazioni->windowTitle(),
                 QStringLiteral(" Velarion - Prenotazione mezzi anno 2024"));
        QVERIFY(!ui()->panAvvio->isVisible());
        QVERIFY(ui()->panContainer->isVisible());
        QVERIFY(ui()->txtGiornoRit->hasFocus());
        QCOMPARE(ui()->txtOreRit->currentText(), QStringLiteral("00"));
        QVERIFY(!QFile::exists(carFile(app))); // opening a year does not touch the file

        // Moving to the first record of an empty archive creates the file with zero bytes and
        // reports the archive as empty.
        click(ui()->cmdPrimo);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text, kEmpty);
        QVERIFY(QFile::exists(carFile(app)));
        QCOMPARE(readAll(carFile(app)).size(), 0);
    }

    void enterInTheYearMovesToApri()
    {
        AppFixture app;
        showWindow(app);
        // Return in the year field only moves focus to Apri, and the panel stays up. Return on the
        // focused button then opens the year.
        QTest::keyClick(ui()->txtAnno, Qt::Key_Return);
        QVERIFY(ui()->btnApri->hasFocus());
        QVERIFY(ui()->panAvvio->isVisible());
        QTest::keyClick(ui()->btnApri, Qt::Key_Return);
        QVERIFY(ui()->panContainer->isVisible());
    }

    // The rows reach the year field three ways: typed through keys, pasted from the clipboard, or
    // set directly. Apri must refuse the value whichever way it arrived.
    void yearMustBeFourDigits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("year");
        QTest::newRow("two digits typed") << "typed"
                                          << "24";
        QTest::newRow("letters typed are refused") << "typed"
                                                   << "2O24";
        QTest::newRow("path pasted") << "pasted"
                                     << "../x";
        QTest::newRow("letter pasted") << "pasted"
                                       << "2O24";
        QTest::newRow("blank pasted") << "pasted"
                                      << "202 ";
        // Full-width digits count as digits for QChar::isDigit, so the check has to accept only
        // the ASCII 0 to 9.
        QTest::newRow("full-width digits pasted") << "pasted"
                                                  << "２０２４";
        // Set directly, with a backslash, so a path form for other separators is tried as well.
        QTest::newRow("path set") << "set"
                                  << "..\\a";
        QTest::newRow("five digits set") << "set"
                                         << "20245";
    }
    void yearMustBeFourDigits()
    {
        QFETCH(QString, how);
        QFETCH(QString, year);
        AppFixture app;
        showWindow(app);
        const QStringList before = filesIn(app);
        QLineEdit *anno = ui()->txtAnno;
        // Typed rows go through openYear, which also presses Apri. The other rows put the text in
        // first and press Apri afterwards.
        if (how == QLatin1String("typed")) {
            openYear(year);
        } else {
            if (how == QLatin1String("pasted")) {
                QApplication::clipboard()->setText(year);
                anno->selectAll();
                anno->paste();
            } else {
                anno->setText(year);
            }
            // Confirms the value reached the field unchanged, so the warning that follows comes
            // from Apri's check and not from input filtering.
            QCOMPARE(anno->text(), year);
            click(ui()->btnApri);
        }
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, kYearWarning);
        // After the warning, focus returns to the year field so the user can correct it.
        QVERIFY(anno->hasFocus());
        QVERIFY(ui()->panAvvio->isVisible());
        QVERIFY(!ui()->panContainer->isVisible());
        QCOMPARE(ui()->lblFile->text(), QStringLiteral("FilePath"));
        QCOMPARE(frmPrenotazioni->windowTitle(), QStringLiteral(" Velarion - Prenotazione Mezzi"));
        // Nothing reaches the disk, not even next to the program folder.
        QCOMPARE(filesIn(app), before);
        // folder() is joined directly to "../x.car", so this is the place a path-like year would
        // have written beside the fixture folder.
        QVERIFY(!QFile::exists(app.folder() + QStringLiteral("../x.car")));
    }

    void savesAValidBooking()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        fillValid();
        // The blanks at both ends are typed on purpose; the saved field at 653 holds the address
        // without them, 16 characters plus the length byte.
        typeInto(ui()->txtEmail, QStringLiteral(" mario@example.it "));
        QCOMPARE(ui()->txtTarga->text(), QStringLiteral("AB123CD")); // blanks at an end go at once
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text, kSaved);
        // A new card gets position 1 once it is the first record saved in the archive.
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->lblDataRit->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(ui()->lblOraRic->text(), QStringLiteral("18:00"));

        const QByteArray r = readAll(carFile(app));
        // One saved card is one record of 704 bytes.
        QCOMPARE(r.size(), 704);
        // Each field has a fixed slot made of the length byte plus room for its text. A short
        // value leaves the rest of its slot unchecked; for example, the month slot runs from 3 to
        // 14, 11 bytes, while "Marzo" uses 6 of them.
        QCOMPARE(r.mid(0, 3), fieldBytes("15"));
        QCOMPARE(r.mid(3, 6), fieldBytes("Marzo"));
        // The year field holds the opened year, and the date field combines day, month number and
        // year as dd/MM/yyyy.
        QCOMPARE(r.mid(14, 5), fieldBytes("2024"));
        QCOMPARE(r.mid(19, 11), fieldBytes("15/03/2024"));
        QCOMPARE(r.mid(30, 3), fieldBytes("09"));
        QCOMPARE(r.mid(33, 3), fieldBytes("30"));
        QCOMPARE(r.mid(36, 6), fieldBytes("09:30"));
        // The return fields repeat the pick-up layout 42 bytes later: the day at 42 instead of 0,
        // the time at 78 instead of 36.
        QCOMPARE(r.mid(42, 3), fieldBytes("18"));
        QCOMPARE(r.mid(45, 6), fieldBytes("Marzo"));
        QCOMPARE(r.mid(56, 5), fieldBytes("2024"));
        QCOMPARE(r.mid(61, 11), fieldBytes("18/03/2024"));
        QCOMPARE(r.mid(72, 3), fieldBytes("18"));
        QCOMPARE(r.mid(75, 3), fieldBytes("00"));
        QCOMPARE(r.mid(78, 6), fieldBytes("18:00"));
        QCOMPARE(r.at(84), '\0'); // no pick-up branch
        QCOMPARE(r.mid(186, 8), fieldBytes("Scooter"));
        QCOMPARE(r.mid(421, 8), fieldBytes("AB123CD"));
        // "Rossi Mario" has 11 characters, so the field takes 12 bytes with its length byte.
        QCOMPARE(r.mid(503, 12), fieldBytes("Rossi Mario"));
        QCOMPARE(r.mid(653, 17), fieldBytes("mario@example.it"));

        // The same card saved again overwrites its record.
        typeInto(ui()->txtSedeRit, QStringLiteral("Napoli"));
        // The card still holds its position, so this save rewrites record 1 instead of appending:
        // the size stays 704, and the message is the "changed" one.
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kChanged);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        const QByteArray again = readAll(carFile(app));
        QCOMPARE(again.size(), 704);
        // "Napoli" fills the branch slot at 84 that was zero in the first save.
        QCOMPARE(again.mid(84, 7), fieldBytes("Napoli"));
    }

    // Each row breaks one field of a valid card. Where a second change is listed, it breaks a
    // field that is checked later, so the row proves which check runs first. In row 2, for
    // example, day "7" and an empty month give the two-digit day message, which shows the day's
    // length is checked before the month is looked at.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("changes"); // control=text, applied to a valid card
        QTest::addColumn<QString>("message");     // after "...necessario indicare "
        QTest::addColumn<QString>("focus");
        QTest::newRow("1 pick-up day")
            << QStringList{"txtGiornoRit="} << "il giorno del ritiro del veicolo."
            << "txtGiornoRit";
        QTest::newRow("2 pick-up day short, before an empty month")
            << QStringList{"txtGiornoRit=7", "txtMeseRit="}
            << "il giorno del ritiro del veicolo usando due cifre."
            << "txtGiornoRit";
        // A single blank counts as an empty month, just as two blanks count as no vehicle in row
        // 15.
        QTest::newRow("3 pick-up month")
            << QStringList{"txtMeseRit= "} << "il mese del ritiro del veicolo."
            << "txtMeseRit";
        QTest::newRow("4 pick-up hour")
            << QStringList{"txtOreRit="} << "l'ora del ritiro del veicolo."
            << "txtOreRit";
        // With the minutes empty and the hour "9", the minutes message wins. So for the pick-up
        // time, emptiness of both parts is checked before the hour's length, while row 6 shows the
        // hour's length is checked before the minutes' length.
        QTest::newRow("5 pick-up minutes empty, before a short hour")
            << QStringList{"txtOreRit=9", "txtMinutiRit="}
            << "i minuti dell'ora del ritiro del veicolo."
            << "txtMinutiRit";
        QTest::newRow("6 pick-up hour short") << QStringList{"txtOreRit=9", "txtMinutiRit=5"}
                                              << "l'ora del ritiro del veicolo usando due cifre."
                                              << "txtOreRit";
        QTest::newRow("7 pick-up minutes short")
            << QStringList{"txtMinutiRit=5"}
            << "i minuti dell'ora del ritiro del veicolo usando due cifre."
            << "txtMinutiRit";
        QTest::newRow("8 return day, before the vehicle")
            << QStringList{"txtGiornoRic=", "txtVeicolo="}
            << "il giorno della riconsegna del veicolo."
            << "txtGiornoRic";
        QTest::newRow("9 return day short")
            << QStringList{"txtGiornoRic=1"}
            << "il giorno della riconsegna del veicolo usando due cifre."
            << "txtGiornoRic";
        QTest::newRow("10 return month")
            << QStringList{"txtMeseRic="} << "il mese della riconsegna del veicolo."
            << "txtMeseRic";
        QTest::newRow("11 return hour")
            << QStringList{"txtOreRic="} << "l'ora della riconsegna del veicolo."
            << "txtOreRic";
        // Row 12 repeats the same order for the return time: empty minutes are reported even when
        // the hour "1" is also too short.
        QTest::newRow("12 return minutes") << QStringList{"txtMinutiRic=", "txtOreRic=1"}
                                           << "i minuti dell'ora della riconsegna del veicolo."
                                           << "txtMinutiRic";
        QTest::newRow("13 return hour short")
            << QStringList{"txtOreRic=1"} << "l'ora della riconsegna del veicolo usando due cifre."
            << "txtOreRic";
        QTest::newRow("14 return minutes short")
            << QStringList{"txtMinutiRic=0"}
            << "i minuti dell'ora della riconsegna del veicolo usando due cifre."
            << "txtMinutiRic";
        QTest::newRow("15 vehicle")
            << QStringList{"txtVeicolo=  ", "txtCliente="} << "il tipo di veicolo."
            << "txtVeicolo";
        QTest::newRow("16 make") << QStringList{"txtMarca="} << "la marca del veicolo."
                                 << "txtMarca";
        QTest::newRow("17 model") << QStringList{"txtModello="} << "il modello del veicolo."
                                  << "txtModello";
        QTest::newRow("18 plate") << QStringList{"txtTarga="} << "il numero di targa del veicolo."
                                  << "txtTarga";
        QTest::newRow("19 customer") << QStringList{"txtCliente="} << "il nome del cliente."
                                     << "txtCliente";
    }
    void saveChecksInOrder()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        fillValid();
        // The state a loaded record or a picker can leave, which typing cannot.
        for (const QString &change : changes) {
            // The text before the first '=' names the widget, and everything after it, possibly
            // nothing, becomes the value.
            const QString name = change.section(u'=', 0, 0);
            QWidget *w = built(frmPrenotazioni)->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            // Combos get edit text because they refuse typing. Anything that is not a combo is
            // treated as a line edit.
            if (auto *combo = qobject_cast<QComboBox *>(w))
                combo->setEditText(change.section(u'=', 1));
            else
                qobject_cast<QLineEdit *>(w)->setText(change.section(u'=', 1));
        }
        // Focus is parked away from every checked field, so the focus assertion proves the failed
        // save moved it to the offending field.
        ui()->txtSedeRic->setFocus();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                     message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused save writes nothing, not even an empty archive, and the card gets no position.
        QVERIFY(!QFile::exists(carFile(app)));
        QCOMPARE(ui()->lblPosizione->text(), QString());
    }

    // Only the day is picked. The hour combos start at "00" (see opensTheYear), so the first check
    // that fails is the empty pick-up month.
    void onlyThePickUpDay()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        pick(ui()->txtGiornoRit, QStringLiteral("05"));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il mese "
                                "del ritiro del veicolo."));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("pickUp"); // day and month
        QTest::addColumn<QString>("back");
        QTest::addColumn<int>("kind"); // MessageKind of the single message
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // empty: the focus stays in txtSedeRic
        // The kinds are stored as plain ints in the table and compared as ints in dates().
        const int plain = int(MessageKind::Plain), info = int(MessageKind::Information),
                  warning = int(MessageKind::Warning);
        // A month that is not one of the list's names gets a warning with two paragraphs; the
        // second one asks for a valid date.
        const QString monthWarning =
            QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r") +
            kNeedsDate;
        QTest::newRow("return before pick-up")
            << "2024"
            << "10 Marzo"
            << "05 Marzo" << plain
            << QStringLiteral("Attenzione: la data di rientro del veicolo (05/03/2024) non può "
                              "essere anteriore a quella di partenza (10/03/2024).\n\r\n\rPer "
                              "poter salvare la prenotazione è necessario indicare un intervallo "
                              "di tempo valido.")
            << "";
        // dates() always sets the pick-up hour to 18 and the return hour to 08. So 10 March 18:00
        // to 10 March 08:00 still saves, which shows that only the dates are compared for order.
        QTest::newRow("same day, return hour earlier") << "2024"
                                                       << "10 Marzo"
                                                       << "10 Marzo" << info << kSaved << "";
        // Impossible dates are reported as plain messages, with focus on the day field of the side
        // that is wrong.
        QTest::newRow("31 February")
            << "2024"
            << "31 Febbraio"
            << "01 Marzo" << plain
            << "Attenzione: la data 31/02/2024 non esiste.\n\r\n\r" + kNeedsDate << "txtGiornoRit";
        QTest::newRow("29 February of a leap year") << "2024"
                                                    << "29 Febbraio"
                                                    << "01 Marzo" << info << kSaved << "";
        QTest::newRow("29 February of 2023")
            << "2023"
            << "29 Febbraio"
            << "01 Marzo" << plain
            << "Attenzione: la data 29/02/2023 non esiste.\n\r\n\r" + kNeedsDate << "txtGiornoRit";
        QTest::newRow("31 April on return")
            << "2024"
            << "01 Aprile"
            << "31 Aprile" << plain
            << "Attenzione: la data 31/04/2024 non esiste.\n\r\n\r" + kNeedsDate << "txtGiornoRic";
        // Both dates take the opened year, so a booking that would run from 30 December into
        // January reads as 02/01/2024, which is before 30/12/2024, and is refused.
        QTest::newRow("December to January") << "2024"
                                             << "30 Dicembre"
                                             << "02 Gennaio" << plain
                                             << "Attenzione: la data di rientro del veicolo "
                                                "(02/01/2024) non può essere anteriore a quella "
                                                "di partenza (30/12/2024).\n\r\n\rPer poter "
                                                "salvare la prenotazione è necessario indicare un "
                                                "intervallo di tempo valido."
                                             << "";
        QTest::newRow("pick-up month not a name")
            << "2024"
            << "10 Marz"
            << "12 Marzo" << warning << monthWarning << "txtMeseRit";
        // Lower case is accepted here at save time, although the combo refuses "gennaio" when
        // Return is pressed in pickOnlyCombos.
        QTest::newRow("return month in lower case is a name") << "2024"
                                                              << "10 Marzo"
                                                              << "12 marzo" << info << kSaved << "";
        // QDate has no year 0, so even 10 March fails as a date that does not exist.
        QTest::newRow("year without valid dates") << "0000"
                                                  << "10 Marzo"
                                                  << "12 Marzo" << plain
                                                  << "Attenzione: la data 10/03/0000 non "
                                                     "esiste.\n\r\n\r" +
                                                         kNeedsDate
                                                  << "txtGiornoRit";
    }
    void dates()
    {
        QFETCH(QString, year);
        QFETCH(QString, pickUp);
        QFETCH(QString, back);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AppFixture app;
        showWindow(app);
        openYear(year);
        fillValid();
        // Set as a loaded record would hold them (a month in another case cannot be picked).
        ui()->txtGiornoRit->setEditText(pickUp.section(u' ', 0, 0));
        ui()->txtMeseRit->setEditText(pickUp.section(u' ', 1));
        ui()->txtGiornoRic->setEditText(back.section(u' ', 0, 0));
        ui()->txtMeseRic->setEditText(back.section(u' ', 1));
        ui()->txtOreRit->setEditText(QStringLiteral("18"));
        ui()->txtOreRic->setEditText(QStringLiteral("08"));
        ui()->txtSedeRic->setFocus();
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(int(app.messages().entries[0].kind), kind);
        QCOMPARE(app.messages().entries[0].text, message);
        QCOMPARE(QApplication::focusWidget()->objectName(),
                 focus.isEmpty() ? QStringLiteral("txtSedeRic") : focus);
        // The archive exists only after a successful save, because opening the year does not
        // create it. Each saved row writes exactly one record.
        QCOMPARE(QFile::exists(carFile(app, year)), kind == int(MessageKind::Information));
        if (kind == int(MessageKind::Information))
            QCOMPARE(readAll(carFile(app, year)).size(), 704);
    }

    void pickOnlyCombos()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        QComboBox *day = ui()->txtGiornoRit;
        QComboBox *month = ui()->txtMeseRit;
        QVERIFY(day->hasFocus());
        // Typed characters are all refused, even a digit, and Down on a closed list picks nothing.
        typeText(day, QStringLiteral("7a "));
        QCOMPARE(day->currentText(), QString());
        QTest::keyClick(day, Qt::Key_Down); // only the open list picks
        QCOMPARE(day->currentText(), QString());
        pick(day, QStringLiteral("01"));
        // Backspace after a pick clears the value instead of editing it.
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());
        pick(day, QStringLiteral("07"));
        QTest::keyClick(day, Qt::Key_Return); // leaves for the month
        QCOMPARE(day->currentText(), QStringLiteral("07"));
        QVERIFY(month->hasFocus());

        day->setFocus();
        // Edit text that is not a list entry is cleared when Return is pressed.
        day->setEditText(QStringLiteral("7"));
        QTest::keyClick(day, Qt::Key_Return);
        QCOMPARE(day->currentText(), QString());

        month->setFocus();
        typeText(month, QStringLiteral("Gen"));
        QCOMPARE(month->currentText(), QString());
        // Wrong case is cleared on Return as well, yet focus still moves on to the hour. Only the
        // exact list entry "Gennaio" survives.
        month->setEditText(QStringLiteral("gennaio"));
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(month->currentText(), QString());
        QVERIFY(ui()->txtOreRit->hasFocus());
        month->setFocus();
        month->setEditText(QStringLiteral("Gennaio"));
        QTest::keyClick(month, Qt::Key_Return);
        QCOMPARE(month->currentText(), QStringLiteral("Gennaio"));

        // The other families of the card.
        typeInto(ui()->txtTelCel, QStringLiteral("+39 333-12a45"));
        QCOMPARE(ui()->txtTelCel->text(), QStringLiteral("393331245"));
        // The tax code drops blanks and turns to upper case as it is typed.
        typeInto(ui()->txtCodFisc, QStringLiteral(" rssmra"));
        QCOMPARE(ui()->txtCodFisc->text(), QStringLiteral("RSSMRA"));
    }

    // A pick-only combo's value changes only by picking from its open list: the keys that step
    // through a closed combo and the wheel leave it as it was, focused or not.
    void pickOnlyCombosIgnoreSteppingKeysAndTheWheel_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("key"); // 0: the wheel
        QTest::addColumn<bool>("focused");
        // Each key that can step a closed combo is tried on the day field; the month, hour and
        // minute rows sample the other combos.
        const std::pair<const char *, Qt::Key> keys[] = {
            {"Down", Qt::Key_Down},      {"Up", Qt::Key_Up},     {"Page Down", Qt::Key_PageDown},
            {"Page Up", Qt::Key_PageUp}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}};
        for (const auto &[name, key] : keys)
            QTest::addRow("day, %s", name) << "txtGiornoRit"
                                           << "07" << int(key) << true;
        QTest::newRow("month, Down") << "txtMeseRic"
                                     << "Marzo" << int(Qt::Key_Down) << true;
        QTest::newRow("hour, Up") << "txtOreRit"
                                  << "10" << int(Qt::Key_Up) << true;
        QTest::newRow("minute, End") << "txtMinutiRic"
                                     << "30" << int(Qt::Key_End) << true;
        QTest::newRow("day, wheel") << "txtGiornoRit"
                                    << "07" << 0 << true;
        QTest::newRow("day, wheel unfocused") << "txtGiornoRit"
                                              << "07" << 0 << false;
        QTest::newRow("minute, wheel") << "txtMinutiRit"
                                       << "30" << 0 << true;
    }
    void pickOnlyCombosIgnoreSteppingKeysAndTheWheel()
    {
        QFETCH(QString, combo);
        QFETCH(QString, value);
        QFETCH(int, key);
        QFETCH(bool, focused);
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        auto *c = frmPrenotazioni->findChild<QComboBox *>(combo);
        pick(c, value);
        if (focused)
            c->setFocus();
        else
            ui()->txtSedeRic->setFocus();
        if (key) {
            QTest::keyClick(c, Qt::Key(key));
        } else {
            // Each notch is 120 eighths of a degree, the size of one wheel step. Down, up and down
            // would leave a net step of one if the wheel were honoured. The event goes straight to
            // the combo at a point inside it, focused or not.
            for (int notch : {-120, 120, -120}) {
                QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(),
                                  QPoint(0, notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(c, &wheel);
            }
        }
        QCOMPARE(c->currentText(), value);
        // The wheel must not take focus either, so an unfocused combo stays unfocused.
        QCOMPARE(c->hasFocus(), focused);
    }

    void navigation()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        // Each pass starts a new card, so the three saves append records 1, 2 and 3.
        for (const char *customer : {"Primo Cliente", "Secondo Cliente", "Terzo Cliente"}) {
            click(ui()->cmdNuovo);
            fillValid(QString::fromLatin1(customer));
            click(ui()->cmdSalva);
        }
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        QCOMPARE(readAll(carFile(app)).size(), 3 * 704);
        // The save messages are dropped, so the check at 600 covers navigation only.
        app.messages().entries.clear();

        click(ui()->cmdPrimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtCliente->text(), QStringLiteral("Primo Cliente"));
        QCOMPARE(ui()->txtMeseRit->currentText(), QStringLiteral("Marzo"));
        QCOMPARE(ui()->lblDataRic->text(), QStringLiteral("18/03/2024"));
        click(ui()->cmdAvanti);
        QCOMPARE(ui()->txtCliente->text(), QStringLiteral("Secondo Cliente"));
        click(ui()->cmdUltimo);
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        click(ui()->cmdAvanti); // on the last: nothing
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("3"));
        click(ui()->cmdIndietro);
        QCOMPARE(ui()->txtCliente->text(), QStringLiteral("Secondo Cliente"));
        QVERIFY(app.messages().entries.isEmpty());

        // A loaded booking saved again overwrites its own record.
        ui()->txtCliente->clear();
        typeInto(ui()->txtCliente, QStringLiteral("Cliente Cambiato"));
        click(ui()->cmdSalva);
        QCOMPARE(app.messages().entries.last().text, kChanged);
        const QByteArray all = readAll(carFile(app));
        QCOMPARE(all.size(), 3 * 704);
        // Record 2 starts at byte 704, and the customer slot sits at 503 inside each record.
        // "Cliente Cambiato" has 16 characters, so 17 bytes with its length byte; record 3 stays
        // untouched.
        QCOMPARE(all.mid(704 + 503, 17), fieldBytes("Cliente Cambiato"));
        QCOMPARE(all.mid(2 * 704 + 503, 14), fieldBytes("Terzo Cliente"));

        // A new card empties the fields and the position but keeps the opened year. The minute and
        // hour combos go back to "00", and focus goes to the pick-up day.
        click(ui()->cmdNuovo);
        QCOMPARE(ui()->lblPosizione->text(), QString());
        QCOMPARE(ui()->txtCliente->text(), QString());
        QCOMPARE(ui()->txtGiornoRit->currentText(), QString());
        QCOMPARE(ui()->txtMinutiRic->currentText(), QStringLiteral("00"));
        QCOMPARE(ui()->lblAnnoRit->text(), QStringLiteral("2024"));
        QVERIFY(ui()->txtGiornoRit->hasFocus());
        // From a card with no position, Indietro goes to record 1, not to the last one.
        click(ui()->cmdIndietro); // a new card goes back to record 1
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
    }

    void fillWithNow()
    {
        AppFixture app;
        // The clock is fixed at 3 September 09:05, so the values the button fills in are known,
        // zero-padded and with the month as a name.
        env::FixClock(QDateTime(QDate(2024, 9, 3), QTime(9, 5)));
        showWindow(app);
        openYear(QStringLiteral("2024"));
        click(ui()->impRiconsegna);
        QCOMPARE(ui()->txtGiornoRic->currentText(), QStringLiteral("03"));
        QCOMPARE(ui()->txtMeseRic->currentText(), QStringLiteral("Settembre"));
        QCOMPARE(ui()->txtOreRic->currentText(), QStringLiteral("09"));
        QCOMPARE(ui()->txtMinutiRic->currentText(), QStringLiteral("05"));
        // Only the return side is filled; the pick-up side keeps its new-card values.
        QCOMPARE(ui()->txtGiornoRit->currentText(), QString());
        QCOMPARE(ui()->txtOreRit->currentText(), QStringLiteral("00"));
    }

    void reopeningShowsTheYearPanel()
    {
        AppFixture app;
        // The clock year differs from the year opened, so the reopened panel must offer the
        // clock's year, not the last one used.
        env::FixClock(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
        showWindow(app);
        openYear(QStringLiteral("2024"));
        click(ui()->cmdEsci);
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmPrenotazioni->isVisible());
        QTest::mouseClick(frmAvvio->ui()->btnApp07, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(frmPrenotazioni));
        QVERIFY(ui()->panAvvio->isVisible());
        QVERIFY(!ui()->panContainer->isVisible());
        QCOMPARE(ui()->txtAnno->text(), QStringLiteral("2026"));
        QCOMPARE(frmPrenotazioni->windowTitle(), QStringLiteral(" Velarion - Prenotazione Mezzi"));
        // Leaving from the year panel also returns to the start form.
        click(ui()->imgEsci);
        QVERIFY(frmAvvio->isVisible());
    }

    void unwritableArchiveKeepsItsData()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        fillValid();
        click(ui()->cmdSalva);
        const QByteArray before = readAll(carFile(app));
        // The archive is made read-only after one good save, so the second save cannot write to
        // it.
        QVERIFY(QFile::setPermissions(carFile(app), QFile::ReadOwner | QFile::ReadUser));
        click(ui()->cmdNuovo);
        fillValid(QStringLiteral("Altro Cliente"));
        click(ui()->cmdSalva);
        // The failed save reports an error with the controller's access text, leaves the archive
        // byte for byte as it was, and gives the card no position.
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Error);
        QCOMPARE(app.messages().entries.last().text, CardController::AccessErrorText());
        QCOMPARE(readAll(carFile(app)), before);
        QCOMPARE(ui()->lblPosizione->text(), QString());
        // Gives the owner write access again before the fixture goes away.
        QFile::setPermissions(carFile(app), QFile::ReadOwner | QFile::WriteOwner);
    }

    void buttonsSayWhatTheyDo()
    {
        AppFixture app;
        showWindow(app);
        openYear(QStringLiteral("2024"));
        // Every button, including those on hidden panels, must carry an accessible name; a failure
        // names the button by its objectName.
        for (QAbstractButton *b : built(frmPrenotazioni)->findChildren<QAbstractButton *>())
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        // Hovering a button shows its description in the info panel, and the same text is the
        // button's accessible description.
        QTest::mouseMove(ui()->btnWhatsApp);
        QCOMPARE(ui()->panInfo->text(),
                 QStringLiteral("Invia conferma prenotazione al cliente tramite WhatsApp."));
        QCOMPARE(ui()->btnWhatsApp->accessibleDescription(), ui()->panInfo->text());
        // Hovering inside grpOraRic, at a point the test expects to be off every button, clears
        // the info panel.
        QTest::mouseMove(ui()->grpOraRic, QPoint(3, 78));
        QCOMPARE(ui()->panInfo->text(), QString());
        QString title;
        // The callback is registered before the click, so the guide's title is read while the
        // modal dialog is open.
        whenModalOpens([&](QWidget *w) {
            if (auto *g = qobject_cast<TfrmGuida *>(w))
                title = g->ui()->lblTitolo->text();
        });
        click(ui()->cmdGuida);
        QCOMPARE(title, QStringLiteral("App Prenotazioni Mezzi"));
        QVERIFY(app.messages().entries.isEmpty());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrenotazioni)
#include "tst_prenotazioni.moc"
