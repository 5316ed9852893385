/*
 * Exercises the contract window in its motorbike and scooter variants as reached from the launcher
 * and the contracts menu. The checks cover saving into the fixed-size archive, the order of the
 * save checks, the day count, input normalisation, the Enter focus ring, the date and customer
 * pickers, navigation, archive access errors, the standing data kept in the settings file, hints
 * and accessible names, the scooter layout, help, the menu and the logo window. Most slots start
 * with openContract, which fixes the clock and walks the launcher and menu, so the dates and times
 * that New fills in are predictable. Modal pickers and dialogs are driven from whenModalOpens
 * callbacks. Results are read back from controls, raw archive and settings bytes, the recorded
 * messages and the log. ReadOnlyFolder, or a folder created where a file belongs, makes writes and
 * opens fail on purpose.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/InstalledLog.h"
#include "support/Lists.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "bookings/ImpPrenotazioni.h"
#include "common/Calendario.h"
#include "common/Card.h"
#include "common/ControlText.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "common/StartOfValue.h"
#include "contracts/Contratti_DID.h"
#include "contracts/Logo.h"
#include "contracts/MenuContrattiDID.h"
#include "core/env/Environment.h"
#include "core/help/HelpTexts.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "customers/TrovaClienti.h"
#include "ui_Avvio.h"
#include "ui_Calendario.h"
#include "ui_Contratti_DID.h"
#include "ui_Guida.h"
#include "ui_Logo.h"
#include "ui_MenuContrattiDID.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

namespace {

// Fixed clock for New. The start time it fills in is this time cut to hours and minutes, so the
// seconds do not appear.
const QDateTime kNow(QDate(2025, 3, 5), QTime(9, 5, 42));
// Information message after a contract's first save.
const QString kInserted = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Information message after a later save of the same contract.
const QString kChanged =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Given once by each navigation arrow on an empty archive.
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kMoto = QStringLiteral("Contratti_DID_Moto.pro");
const QString kScooter = QStringLiteral("Contratti_DID_Scooter.pro");
// The settings file that holds the standing data shared by both windows.
const QString kIni = QStringLiteral("Velarion.ini");

// Returns the global card without building it; callers wrap it in built() when its controls must
// exist.
TfrmContratti_DID *window(bool scooter)
{
    return scooter ? static_cast<TfrmContratti_DID *>(frmContratti_DID_Scooter)
                   : static_cast<TfrmContratti_DID *>(frmContratti_DID_Moto);
}

// From the launcher through the contracts menu, as the desk does.
TfrmContratti_DID *openContract(AppFixture &app, bool scooter = false)
{
    // The clock is fixed before login, so everything the windows read from it uses kNow.
    env::FixClock(kNow);
    app.login();
    // Launcher picture, then the variant's menu button, as a user would go.
    QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
    auto *menu = frmMenuContrattiDID->ui();
    QTest::mouseClick(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto, Qt::LeftButton);
    TfrmContratti_DID *w = window(scooter);
    // A window that is not active only warns; the checks that follow fail on their own if focus
    // mattered.
    if (!QTest::qWaitForWindowActive(w))
        qWarning("contract window not active");
    return w;
}

// A local click, so this file does not depend on listdriver's version.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Focus first, so the keystrokes go through the control's own typing rules as a user's would.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    typeText(w, text);
}

// Tab moves focus away, which runs whatever the control does on being left, such as normalising
// amounts or upper-casing provinces.
void leave(QWidget *w)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Tab);
}

// Message texts in the order the fixture recorded them, so a single list comparison checks both
// content and order.
QStringList texts(const MessageRecorder &r)
{
    QStringList out;
    for (const auto &e : r.entries)
        out << e.text;
    return out;
}

// The five mandatory texts besides the date, typed in.
void fillMandatory(Ui::TfrmContratti_DID *u)
{
    // Mandatory text fields other than the date. The plate is typed in lower case, and
    // newContractIsAppendedThenUpdated expects it upper-cased.
    typeInto(u->txtDitta, QStringLiteral("ACME Noleggi"));
    typeInto(u->txtLuogo, QStringLiteral("Roma"));
    typeInto(u->txtCliente, QStringLiteral("Rossi Mario"));
    typeInto(u->txtMarca, QStringLiteral("Honda SH 125"));
    typeInto(u->txtTarga, QStringLiteral("ab123cd"));
}

QByteArray field(const QByteArray &record, int offset)
{
    // Reads a length-prefixed field: the byte at offset is the length, and that many bytes follow.
    // For example, a byte of 12 followed by 12 characters gives those 12 characters. The quint8
    // cast is needed because at() returns a char that may be signed, so a length above 127 would
    // otherwise turn negative.
    return record.mid(offset + 1, quint8(record.at(offset)));
}

// A folder the program cannot write into (the owner's write bit off).
struct ReadOnlyFolder {
    // Clears the owner's write bit for the folder's lifetime, so nothing can be created or
    // replaced in it.
    explicit ReadOnlyFolder(const QString &p) : path(p)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    // The owner's permissions are restored even when a check inside the scope fails and returns
    // early, so later slots get a writable folder.
    ~ReadOnlyFolder()
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path;
};

} // namespace

class TestContratti : public QObject {
    Q_OBJECT
private slots:
    // A new contract on an empty folder, saved twice: the archive holds one record.
    void newContractIsAppendedThenUpdated()
    {
        AppFixture app;
        auto *u = openContract(app)->ui();
        // Opening the window alone does not create the archive.
        QVERIFY(!QFile::exists(app.file(kMoto)));
        QCOMPARE(u->txtData->text(), QString());
        // New fills in the date, the start date and the start time from the clock, clears the end
        // and the day count, sets the amount to zero, puts focus on the customer, and leaves an
        // empty archive file on disk.
        click(u->cmdNuovo);
        QCOMPARE(u->txtData->text(), QStringLiteral("05/03/2025"));
        QCOMPARE(u->txtDataInizio->text(), QStringLiteral("05/03/2025"));
        QCOMPARE(u->txtOraInizio->text(), QStringLiteral("09:05"));
        QCOMPARE(u->txtDataFine->text(), QString());
        QCOMPARE(u->txtTotGiorni->text(), QString());
        QCOMPARE(u->txtImporto->text(), QStringLiteral("0,00"));
        QCOMPARE(QApplication::focusWidget(), u->txtCliente);
        QCOMPARE(readAll(app.file(kMoto)).size(), 0);
        QVERIFY(QFile::exists(app.file(kMoto)));

        fillMandatory(u);
        // The plate was typed in lower case and reads back upper-cased.
        QCOMPARE(u->txtTarga->text(), QStringLiteral("AB123CD"));
        click(u->chkDaSaldare);
        click(u->cmdSalva);
        QCOMPARE(texts(app.messages()), QStringList{kInserted});
        QCOMPARE(app.messages().entries.last().kind, MessageKind::Information);
        // The first save appends, and the window shows the new record's position.
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("1"));
        QByteArray file = readAll(app.file(kMoto));
        // One record is 5300 bytes. Every field is a length byte followed by its text: the firm at
        // offset 0 (12 characters), the date at 502, the plate at 1511 (7 characters).
        QCOMPARE(file.size(), 5300);
        QCOMPARE(file.left(13), QByteArray("\x0C"
                                           "ACME Noleggi"));
        QCOMPARE(file.mid(502, 11), QByteArray("\x0A"
                                               "05/03/2025"));
        QCOMPARE(file.mid(1511, 8), QByteArray("\x07"
                                               "AB123CD"));
        // Three raw bytes here: a length of 2 and the two stored bytes.
        QCOMPARE(file.mid(3791, 3), QByteArray("\x02\x53\xEC"));
        QCOMPARE(field(file, 2399), QByteArray("05/03/2025"));
        QCOMPARE(field(file, 2410), QByteArray("09:05"));
        // A field left blank is stored with length 0, so field() returns nothing.
        QCOMPARE(field(file, 3168), QByteArray());
        // Only the moto archive is written; the scooter's is never created.
        QVERIFY(!QFile::exists(app.file(kScooter)));

        typeInto(u->txtNote, QStringLiteral("Casco"));
        // Attachments reach the record with the save, as the dialog left them.
        u->lblFile01->setText(QStringLiteral("patente.pdf"));
        u->lblDesc03->setText(QStringLiteral("Foto al ritiro"));
        click(u->cmdSalva);
        // The second save of the same record reports a change, not an insertion.
        QCOMPARE(texts(app.messages()), (QStringList{kInserted, kChanged}));
        file = readAll(app.file(kMoto));
        // The size stays 5300, so the record was rewritten in place and no second record was
        // appended.
        QCOMPARE(file.size(), 5300);
        QCOMPARE(field(file, 3540), QByteArray("Casco"));
        QCOMPARE(field(file, 3794), QByteArray("patente.pdf"));
        QCOMPARE(field(file, 5049), QByteArray("Foto al ritiro"));
    }

    void savesChecksInOrder_data()
    {
        // Each entry is a control name, an equals sign and the text set on it with setText, which
        // bypasses the typing rules.
        QTest::addColumn<QStringList>("filled"); // control=text, set as a picker would
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The prefix shared by every missing-field warning.
        const QString need =
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
        // Checks run in the order firm, date (missing, then nonexistent), place, customer, vehicle
        // and plate; the first failure is the only message. With both firm and plate empty, only
        // the firm is reported.
        QTest::newRow("everything empty")
            << QStringList{} << need + "la denominazione della ditta di noleggio."
            << "txtDitta";
        QTest::newRow("ditta and targa empty")
            << QStringList{"txtData=05/03/2025", "txtLuogo=Roma", "txtCliente=R", "txtMarca=H"}
            << need + "la denominazione della ditta di noleggio."
            << "txtDitta";
        QTest::newRow("no date") << QStringList{"txtDitta=A", "txtLuogo=Roma"}
                                 << need + "la data di stipula del contratto."
                                 << "txtData";
        // A day past the end of its month counts as a date that does not exist, and it is reported
        // before the missing place.
        QTest::newRow("a date that does not exist, before the place")
            << QStringList{"txtDitta=A", "txtData=31/02/2024"}
            << QStringLiteral(
                   "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare "
                   "la scheda è necessario indicare una data valida nel formato gg/mm/anno.")
            << "txtData";
        QTest::newRow("no place") << QStringList{"txtDitta=A", "txtData=01/03/2025"}
                                  << need + "il luogo di stipula del contratto."
                                  << "txtLuogo";
        // A place of spaces only counts as missing, and so does a customer made of one blank.
        QTest::newRow("blank place")
            << QStringList{"txtDitta=A", "txtData=01/03/2025", "txtLuogo=  "}
            << need + "il luogo di stipula del contratto."
            << "txtLuogo";
        QTest::newRow("blank customer")
            << QStringList{"txtDitta=A", "txtData=01/03/2025", "txtLuogo=R", "txtCliente= "}
            << need + "il nome del cliente."
            << "txtCliente";
        QTest::newRow("no vehicle")
            << QStringList{"txtDitta=A", "txtData=01/03/2025", "txtLuogo=R", "txtCliente=C"}
            << need + "la marca e modello del veicolo noleggiato."
            << "txtMarca";
        QTest::newRow("no plate") << QStringList{"txtDitta=A", "txtData=01/03/2025", "txtLuogo=R",
                                                 "txtCliente=C", "txtMarca=M"}
                                  << need + "la targa del veicolo noleggiato."
                                  << "txtTarga";
    }
    void savesChecksInOrder()
    {
        QFETCH(QStringList, filled);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AppFixture app;
        TfrmContratti_DID *w = openContract(app);
        click(w->ui()->cmdNuovo);
        // New filled the date from the clock, so it is cleared and the date check sees only what
        // the row sets.
        w->ui()->txtData->clear();
        for (const QString &pair : filled) {
            const qsizetype eq = pair.indexOf(u'=');
            // The text is split at the first equals sign, so a value could itself contain one.
            w->findChild<QLineEdit *>(pair.left(eq))->setText(pair.mid(eq + 1));
        }
        click(w->ui()->cmdSalva);
        QCOMPARE(texts(app.messages()), QStringList{message});
        // A failed check gives one warning, moves focus to the offending control and writes
        // nothing, so the archive stays at the zero bytes New left.
        QCOMPARE(app.messages().entries.first().kind, MessageKind::Warning);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(readAll(app.file(kMoto)).size(), 0);
    }

    void rentalDays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("focus");
        // -1 marks rows that expect no message; kinds are stored as int so they fit one data
        // column.
        const int none = -1, plain = int(MessageKind::Plain), warn = int(MessageKind::Warning);
        // The count is the number of calendar days between the dates, with a minimum of 1: the
        // same day and the next day both give 1, and four days apart gives 4.
        QTest::newRow("same day") << "01/03/2025"
                                  << "01/03/2025"
                                  << "1"
                                  << "" << none << "";
        QTest::newRow("next day") << "01/03/2025"
                                  << "02/03/2025"
                                  << "1"
                                  << "" << none << "";
        QTest::newRow("four days") << "01/03/2025"
                                   << "05/03/2025"
                                   << "4"
                                   << "" << none << "";
        // Across the 29th of February in a leap year, two calendar days give 2.
        QTest::newRow("leap year") << "28/02/2024"
                                   << "01/03/2024"
                                   << "2"
                                   << "" << none << "";
        // This span contains the spring clock change in the zone set below, so it lasts 47 hours;
        // it must still count as 2 calendar days.
        QTest::newRow("clocks change") << "29/03/2025"
                                       << "31/03/2025"
                                       << "2"
                                       << "" << none << "";
        // Every error row expects the preset 7 to stay in the field. An end before the start gives
        // a plain message and leaves focus on the calculate button.
        QTest::newRow("reversed")
            << "10/03/2025"
            << "09/03/2025"
            << "7"
            << "Attenzione: la data di fine noleggio (09/03/2025) non può essere anteriore a "
               "quella di inizio noleggio (10/03/2025).\n\r\n\rPer poter visualizzare il "
               "riepilogo è necessario indicare un intervallo di tempo valido."
            << plain << "cmdCalcola";
        // A missing start is reported before the end is even examined, so the impossible end gives
        // no message.
        QTest::newRow("no start, bad end")
            << ""
            << "32/01/2025"
            << "7"
            << "Attenzione: per poter effettuare il calcolo dei giorni è necessario indicare la "
               "data di inizio noleggio."
            << warn << "txtDataInizio";
        QTest::newRow("no end")
            << "01/03/2025"
            << " "
            << "7"
            << "Attenzione: per poter effettuare il calcolo dei giorni è necessario indicare la "
               "data di fine noleggio."
            << warn << "txtDataFine";
        // A start that does not exist is reported before the end, which does not exist either.
        QTest::newRow("start does not exist")
            << "29/02/2025"
            << "31/02/2025"
            << "7"
            << "Attenzione: la data 29/02/2025 non esiste.\n\r\n\rPer poter visualizzare il "
               "riepilogo è necessario indicare una data valida."
            << plain << "txtDataInizio";
        QTest::newRow("end does not exist")
            << "01/03/2025"
            << "31/04/2025"
            << "7"
            << "Attenzione: la data 31/04/2025 non esiste.\n\r\n\rPer poter visualizzare il "
               "riepilogo è necessario indicare una data valida."
            << plain << "txtDataFine";
    }
    void rentalDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, days);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, focus);
        // TZ is set so that the clock-change row really crosses a change; the earlier value is put
        // back, or TZ removed, at the end.
        const QByteArray oldTz = qgetenv("TZ");
        qputenv("TZ", "Europe/Rome");
        AppFixture app;
        auto *u = openContract(app)->ui();
        u->txtDataInizio->setText(start);
        u->txtDataFine->setText(end);
        // A preset count shows whether a failed calculation left the field untouched.
        u->txtTotGiorni->setText(QStringLiteral("7"));
        click(u->cmdCalcola);
        QCOMPARE(u->txtTotGiorni->text(), days);
        if (kind < 0) {
            QVERIFY(app.messages().entries.isEmpty());
        } else {
            QCOMPARE(texts(app.messages()), QStringList{message});
            QCOMPARE(int(app.messages().entries.first().kind), kind);
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
        if (oldTz.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldTz);
    }

    void amountsAreNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Amounts are shown with a comma and at least two decimals. Above four decimals they
        // round, so the fifth-place 6 rounds the fourth decimal from 5 up to 6.
        QTest::newRow("whole") << "12"
                               << "12,00";
        QTest::newRow("one decimal") << "7,1"
                                     << "7,10";
        QTest::newRow("four decimals at most") << "1,23456"
                                               << "1,2346";
        // Leading zeros go, and an empty field becomes zero.
        QTest::newRow("leading zeros") << "0012"
                                       << "12,00";
        QTest::newRow("empty") << ""
                               << "0,00";
        // Text with two commas cannot be read as a number and becomes zero.
        QTest::newRow("two commas") << "1,2,3"
                                    << "0,00";
        // Letters, signs and blanks are refused while typing, so only 123 arrives and becomes
        // 123,00.
        QTest::newRow("letters refused") << "1a2-b 3"
                                         << "123,00";
        // Ten digits keep every digit, with no grouping added.
        QTest::newRow("ten digits") << "9999999999"
                                    << "9999999999,00";
    }
    void amountsAreNormalisedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture app;
        auto *u = openContract(app)->ui();
        // The same rule applies to each of the three amount fields.
        for (QLineEdit *amount : {u->txtImporto, u->txtTotale, u->txtCauzione}) {
            amount->setFocus();
            // Select-all and Backspace clear the amount already shown, so the field holds only
            // what is typed.
            amount->selectAll();
            QTest::keyClick(amount, Qt::Key_Backspace);
            typeText(amount, typed);
            leave(amount);
            QCOMPARE(amount->text(), shown);
        }
    }

    void typingRules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The customer keeps the ampersand, the apostrophe and the accented letters as typed.
        QTest::newRow("customer takes & and accents") << "txtCliente"
                                                      << "D'Amico & Figli è"
                                                      << "D'Amico & Figli è";
        // Provinces are upper-cased, even ones not in the suggestion list, and a blank after the
        // letter is dropped.
        QTest::newRow("province upper-cased") << "txtProvRes"
                                              << "mi"
                                              << "MI";
        QTest::newRow("unknown province stays") << "txtProvNasc"
                                                << "xx"
                                                << "XX";
        QTest::newRow("blank after a letter goes") << "txtProvRes"
                                                   << "m "
                                                   << "M";
        // The sex field holds one letter, upper-cased, so the second typed letter is lost.
        QTest::newRow("sex one letter") << "txtSesso"
                                        << "mf"
                                        << "M";
        // The tax code upper-cases plain letters and keeps the accented one as typed.
        QTest::newRow("tax code keeps accents") << "txtCodFisc"
                                                << "rssà"
                                                << "RSSà";
        // The day count takes digits only, up to five.
        QTest::newRow("days digits only, five") << "txtTotGiorni"
                                                << "1a23456"
                                                << "12345";
        // The three suggestion combos accept any text.
        QTest::newRow("emission class free") << "txtAlimentazione"
                                             << "Euro 6"
                                             << "Euro 6";
        QTest::newRow("tariff kind free") << "txtTariffa"
                                          << "Biorario"
                                          << "Biorario";
        QTest::newRow("engine size free") << "txtVeicolo"
                                          << "300 cc"
                                          << "300 cc";
        // Typing stops at the field's width of five characters.
        QTest::newRow("width of the field") << "txtCapRes"
                                            << "0012345"
                                            << "00123";
    }
    void typingRules()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture app;
        TfrmContratti_DID *w = openContract(app);
        QWidget *c = w->findChild<QWidget *>(control);
        QWidget *target = c;
        // Editable combos take typing in their line edit; leaving and reading go through the combo
        // itself.
        if (auto *combo = qobject_cast<QComboBox *>(c))
            target = combo->lineEdit();
        typeInto(target, typed);
        leave(c);
        // fields::textOf reads a line edit's text or a combo's current text, so one comparison
        // serves both kinds of control.
        QCOMPARE(fields::textOf(c), shown);
    }

    // The suggestion lists offer items but keep any text; entering forgets the item picked.
    void suggestionCombos_data()
    {
        // Each row gives the combo's item count and its last item.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("item");
        QTest::newRow("engine size") << "txtVeicolo" << 19 << "1000 cc";
        QTest::newRow("emission class") << "txtAlimentazione" << 7 << "Euro 0";
        QTest::newRow("tariff kind") << "txtTariffa" << 6 << "Chilometrica";
        QTest::newRow("fuel level") << "txtLivello" << 5 << "Pieno";
        QTest::newRow("province of residence") << "txtProvRes" << 112 << "VV";
        QTest::newRow("province of birth") << "txtProvNasc" << 112 << "VV";
    }
    void suggestionCombos()
    {
        QFETCH(QString, control);
        QFETCH(int, count);
        QFETCH(QString, item);
        AppFixture app;
        auto *combo = openContract(app)->findChild<QComboBox *>(control);
        QCOMPARE(combo->count(), count);
        // No item is selected when the window opens.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->isEditable());
        // Not focused yet, so the setFocus below is a real focus-in.
        QVERIFY(!combo->hasFocus());
        // Selecting the last index checks both the count and the order of the items.
        combo->setCurrentIndex(count - 1);
        QCOMPARE(combo->currentText(), item);
        combo->setFocus();
        // Focus-in drops the selection, while the text of the item stays in the edit.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), item);
    }

    // Enter walks the fifty controls in record order and comes back to the first.
    void enterRing()
    {
        AppFixture app;
        TfrmContratti_DID *w = openContract(app);
        auto *u = w->ui();
        u->txtDitta->setFocus();
        // The starting control is recorded before the first Return.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 50; ++i) {
            // Return is sent to whatever has focus now, so the ring is followed exactly as the
            // window moves focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QWidget *f = QApplication::focusWidget();
            // An editable combo's focus sits on its inner line edit; the combo's name is recorded
            // instead.
            if (qobject_cast<QComboBox *>(f->parentWidget()))
                f = f->parentWidget();
            visited << f->objectName();
        }
        // 51 names are the start plus 50 steps. Starting and ending on txtDitta after 50 steps
        // means the ring holds exactly 50 controls.
        QCOMPARE(visited.size(), 51);
        QCOMPARE(visited.first(), QStringLiteral("txtDitta"));
        QCOMPARE(visited.last(), QStringLiteral("txtDitta"));
        // Enter goes from the day count to the fuel level.
        QCOMPARE(visited.at(visited.indexOf(QStringLiteral("txtTotGiorni")) + 1),
                 QStringLiteral("txtLivello"));
        // Index 49 is the 50th control, the last before the ring wraps.
        QCOMPARE(visited.at(49), QStringLiteral("txtNote"));
        // No picker opened on the way through the date fields.
        QVERIFY(app.messages().entries.isEmpty());
        // No calendar picker remains as a child of the card.
        QCOMPARE(w->findChildren<TfrmCalendario *>().size(), 0);
        // The highlight follows the focus.
        QVERIFY(u->effDitta->isVisible());
        QVERIFY(!u->effNote->isVisible());
    }

    // A key in a date field opens the picker with the variant's keyword; the date picked goes
    // into that field of that window only.
    void datePickerWritesTheAskingField_data()
    {
        // Each row is a variant, a date field, and the keyword that the picker must receive from
        // it.
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("scooter start") << true << "txtDataInizio"
                                       << "did_scooter_datainizio";
        QTest::newRow("scooter end") << true << "txtDataFine"
                                     << "did_scooter_datafine";
        QTest::newRow("scooter date") << true << "txtData"
                                      << "did_scooter_data";
        QTest::newRow("motorbike start") << false << "txtDataInizio"
                                         << "did_moto_datainizio";
        QTest::newRow("motorbike end") << false << "txtDataFine"
                                       << "did_moto_datafine";
        QTest::newRow("motorbike date") << false << "txtData"
                                        << "did_moto_data";
    }
    void datePickerWritesTheAskingField()
    {
        QFETCH(bool, scooter);
        QFETCH(QString, control);
        QFETCH(QString, keyword);
        AppFixture app;
        TfrmContratti_DID *w = openContract(app, scooter);
        // The other variant's card is built so its date fields exist and can be checked to stay
        // empty.
        TfrmContratti_DID *other = built(window(!scooter));
        QString sent;
        whenModalOpens([&](QWidget *d) {
            auto *p = qobject_cast<TfrmCalendario *>(d);
            QVERIFY(p);
            // The picker is parented to the asking card.
            QCOMPARE(p->parentWidget(), static_cast<QWidget *>(w));
            // The keyword is read before picking, while the picker is still open.
            sent = p->ui()->lblMemory->text();
            p->ui()->calAppuntamenti->setSelectedDate(QDate(2025, 3, 5));
            QTest::mouseClick(p->ui()->btnImportaData, Qt::LeftButton);
        });
        auto *edit = w->findChild<QLineEdit *>(control);
        edit->setFocus();
        // A digit opens the picker instead of being typed.
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(sent, keyword);
        // Of the six date fields across both cards, only the asking one holds the picked date.
        for (TfrmContratti_DID *win : {w, other})
            for (const char *name : {"txtData", "txtDataInizio", "txtDataFine"})
                QCOMPARE(win->findChild<QLineEdit *>(QLatin1String(name))->text(),
                         win == w && control == QLatin1String(name) ? QStringLiteral("05/03/2025")
                                                                    : QString());
        // Backspace empties it again; the field cannot be typed into.
        QVERIFY(edit->isReadOnly());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString());
    }

    // In a date field every key but Enter, Tab, Backspace and Delete opens the picker: the
    // arrows, Home, End, the function keys and Escape too. Tab and Shift+Tab move on.
    void dateFieldKeys_data()
    {
        // Each row gives a date field, a key with its modifiers, and whether the picker must open.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        const int none = Qt::NoModifier;
        // Arrows, Home, End, function keys, Escape and Page Down all open the picker.
        QTest::newRow("Down in the start") << "txtDataInizio" << int(Qt::Key_Down) << none << true;
        QTest::newRow("Up in the end") << "txtDataFine" << int(Qt::Key_Up) << none << true;
        QTest::newRow("Left in the date") << "txtData" << int(Qt::Key_Left) << none << true;
        QTest::newRow("Right in the start")
            << "txtDataInizio" << int(Qt::Key_Right) << none << true;
        QTest::newRow("Home in the date") << "txtData" << int(Qt::Key_Home) << none << true;
        QTest::newRow("End in the end") << "txtDataFine" << int(Qt::Key_End) << none << true;
        QTest::newRow("F1 in the start") << "txtDataInizio" << int(Qt::Key_F1) << none << true;
        QTest::newRow("Escape in the date") << "txtData" << int(Qt::Key_Escape) << none << true;
        QTest::newRow("Page Down in the end")
            << "txtDataFine" << int(Qt::Key_PageDown) << none << true;
        // Tab and Shift+Tab move focus instead of opening the picker.
        QTest::newRow("Tab in the start") << "txtDataInizio" << int(Qt::Key_Tab) << none << false;
        QTest::newRow("Shift+Tab in the end")
            << "txtDataFine" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        // A lone modifier key opens nothing.
        QTest::newRow("Shift alone in the date")
            << "txtData" << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
    }
    void dateFieldKeys()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        AppFixture app;
        TfrmContratti_DID *w = openContract(app);
        auto *edit = w->findChild<QLineEdit *>(control);
        // A known date in the field, so neither a cancelled picker nor a key that opens nothing
        // may change it.
        edit->setText(QStringLiteral("01/02/2025"));
        // Whatever opens is seen and cancelled; a key that opens nothing leaves nothing behind.
        QString caption;
        // While the key is being processed the picker's modal loop runs, and the timer fires
        // inside it. Every 10 ms it looks for a modal calendar, records its caption and clicks
        // Annulla so the loop ends.
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<TfrmCalendario *>(QApplication::activeModalWidget())) {
                caption = d->windowTitle();
                QTest::mouseClick(d->ui()->btnAnnulla, Qt::LeftButton);
            }
        });
        watch.start();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An empty caption means no calendar was ever seen.
        QCOMPARE(caption, opens ? QStringLiteral(" Importazione data") : QString());
        QCOMPARE(edit->text(), QStringLiteral("01/02/2025"));
        // Tab and Shift+Tab must also have moved focus out of the field.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            QVERIFY(!edit->hasFocus());
    }

    void navigation()
    {
        AppFixture app;
        auto *u = openContract(app)->ui();
        // Empty archive: every arrow says so; next also forgets the number.
        u->lblPosizione->setText(QStringLiteral("5"));
        for (QAbstractButton *b : {u->cmdPrimo, u->cmdUltimo, u->cmdIndietro})
            click(b);
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("5"));
        click(u->cmdAvanti);
        QCOMPARE(u->lblPosizione->text(), QString());
        // Each of the four arrows gives the empty-archive message once.
        QCOMPARE(texts(app.messages()), QStringList(4, kEmpty));
        app.messages().entries.clear();

        // Three contracts saved in a row, differing only in plate.
        for (const QString &plate :
             {QStringLiteral("AA111AA"), QStringLiteral("BB222BB"), QStringLiteral("CC333CC")}) {
            click(u->cmdNuovo);
            fillMandatory(u);
            u->txtTarga->setText(plate);
            click(u->cmdSalva);
        }
        // The third record starts at 2×5300 = 10600, so its plate sits at 10600 + 1511, the offset
        // the first record's plate used.
        QCOMPARE(readAll(app.file(kMoto)).mid(10600 + 1511, 8), QByteArray("\x07"
                                                                           "CC333CC"));
        app.messages().entries.clear();
        click(u->cmdNuovo);
        // Next from a new, unsaved contract goes to the first record.
        click(u->cmdAvanti); // from a new contract: the first
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(u->txtTarga->text(), QStringLiteral("AA111AA"));
        // Previous on the first and next on the last keep the position and say nothing, as the
        // empty message list below confirms.
        click(u->cmdIndietro); // on the first: nothing
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("1"));
        click(u->cmdUltimo);
        QCOMPARE(u->txtTarga->text(), QStringLiteral("CC333CC"));
        click(u->cmdAvanti); // on the last: nothing
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("3"));
        click(u->cmdIndietro);
        QCOMPARE(u->txtTarga->text(), QStringLiteral("BB222BB"));
        click(u->cmdPrimo);
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("1"));
        QVERIFY(app.messages().entries.isEmpty());
        // New keeps the firm's standing data and empties the rest.
        u->txtForo->setText(QStringLiteral("Roma"));
        u->chkDaSaldare->setChecked(true);
        u->lblFile01->setText(QStringLiteral("a.pdf"));
        u->txtImporto->setText(QStringLiteral("5,00"));
        click(u->cmdNuovo);
        // New keeps the firm, the place and the court, and clears the plate, the amount (back to
        // zero), the attachment, the checkbox and the position.
        QCOMPARE(u->txtDitta->text(), QStringLiteral("ACME Noleggi"));
        QCOMPARE(u->txtLuogo->text(), QStringLiteral("Roma"));
        QCOMPARE(u->txtForo->text(), QStringLiteral("Roma"));
        QCOMPARE(u->txtTarga->text(), QString());
        QCOMPARE(u->txtImporto->text(), QStringLiteral("0,00"));
        QCOMPARE(u->lblFile01->text(), QString());
        QVERIFY(!u->chkDaSaldare->isChecked());
        QCOMPARE(u->lblPosizione->text(), QString());
        // The arrows speak of contracts; the number is readable by a screen reader.
        QCOMPARE(u->cmdPrimo->accessibleDescription(),
                 QStringLiteral("Visualizza il primo contratto in archivio."));
        QCOMPARE(u->cmdUltimo->accessibleDescription(),
                 QStringLiteral("Visualizza l'ultimo contratto in archivio."));
        // The number itself is what a screen reader reads out, with what it stands for.
        u->lblPosizione->setText(QStringLiteral("3"));
        QAccessibleInterface *number = QAccessible::queryAccessibleInterface(u->lblPosizione);
        // The accessible name joins a fixed caption with the number shown.
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("Numero della scheda: 3"));
        QCOMPARE(number->text(QAccessible::Description),
                 QStringLiteral("Numero del contratto in archivio"));
    }

    // An archive that cannot be opened: the access error, in the box each operation uses, and
    // the window as it was.
    void archiveAccessErrors_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("kind");
        // Save and first report the access error as a warning; previous, next, last and new report
        // it as an error.
        QTest::newRow("save") << "cmdSalva" << int(MessageKind::Warning);
        QTest::newRow("first") << "cmdPrimo" << int(MessageKind::Warning);
        QTest::newRow("previous") << "cmdIndietro" << int(MessageKind::Error);
        QTest::newRow("next") << "cmdAvanti" << int(MessageKind::Error);
        QTest::newRow("last") << "cmdUltimo" << int(MessageKind::Error);
        QTest::newRow("new") << "cmdNuovo" << int(MessageKind::Error);
    }
    void archiveAccessErrors()
    {
        QFETCH(QString, button);
        QFETCH(int, kind);
        AppFixture app;
        auto *w = openContract(app);
        auto *u = w->ui();
        fillMandatory(u);
        // A date and a position set by hand, to show the failed operation leaves the window as it
        // was.
        u->txtData->setText(QStringLiteral("01/01/2025"));
        u->lblPosizione->setText(QStringLiteral("2"));
        // A folder in the archive's place: no open can succeed, whoever runs the program.
        QVERIFY(QDir(app.folder()).mkdir(kMoto));
        click(w->findChild<QAbstractButton *>(button));
        // One message, with the card controller's access-error text, in the kind the row expects.
        QCOMPARE(texts(app.messages()), QStringList{CardController::AccessErrorText()});
        QCOMPARE(int(app.messages().entries.first().kind), kind);
        QCOMPARE(u->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(u->txtCliente->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(u->txtData->text(), QStringLiteral("01/01/2025"));
    }

    // Standing data: read on every showing, written on every closing, shared by both windows.
    void standingDataFollowTheWindows()
    {
        AppFixture app;
        TfrmContratti_DID *moto = openContract(app);
        auto *u = moto->ui();
        QCOMPARE(u->txtDitta->text(), QString());
        // Blanks around the firm are dropped when it is stored, and the value read back on
        // reopening is trimmed.
        typeInto(u->txtDitta, QStringLiteral("  ACME Noleggi "));
        typeInto(u->txtLuogo, QStringLiteral("Roma"));
        typeInto(u->txtCliente, QStringLiteral("Rossi"));
        // The settings file is written only by the closing.
        QVERIFY(!QFile::exists(app.file(kIni)));
        click(u->cmdEsci);
        QVERIFY(!moto->isVisible());
        QVERIFY(frmAvvio->isVisible());
        // One section with eight keys in a fixed order and CRLF line ends; empty values are still
        // written as the key and an equals sign. The customer is not standing data and is not
        // stored.
        const QByteArray expected = "[Contratti DID]\r\nDitta Rigo 1=ACME Noleggi\r\nDitta Rigo "
                                    "2=\r\nLuogo=Roma\r\nSede Ritiro=\r\nSede Riconsegna=\r\n"
                                    "Foro=\r\nPolizze=\r\nTitolare Privacy=\r\n";
        QCOMPARE(readAll(app.file(kIni)), expected);
        QVERIFY(app.messages().entries.isEmpty());

        // Another section survives; a court set in the motorbike window reaches the scooter's.
        QByteArray withOther = "[Altro]\r\nK=1\r\n" + expected;
        writeAll(app.file(kIni), withOther);
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        click(frmMenuContrattiDID->ui()->btnContrattiMoto);
        QCOMPARE(u->txtDitta->text(), QStringLiteral("ACME Noleggi"));
        // Customer and date are cleared on the new showing; only the standing data come back.
        QCOMPARE(u->txtCliente->text(), QString());
        QCOMPARE(u->txtData->text(), QString());
        typeInto(u->txtForo, QStringLiteral("Tribunale di Roma"));
        moto->close();
        // Closing with close() stores the data just as the exit button does, after the other
        // section.
        QVERIFY(readAll(app.file(kIni)).startsWith("[Altro]\r\nK=1\r\n[Contratti DID]\r\n"));
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        // The scooter window, opened from its menu picture, reads the court that the moto window
        // stored.
        click(frmMenuContrattiDID->ui()->icoContrattiScooter);
        auto *s = frmContratti_DID_Scooter->ui();
        QVERIFY(frmContratti_DID_Scooter->isVisible());
        QCOMPARE(s->txtForo->text(), QStringLiteral("Tribunale di Roma"));
        QCOMPARE(s->txtLuogo->text(), QStringLiteral("Roma"));
        // Opening and closing the cards creates neither archive.
        QVERIFY(!QFile::exists(app.file(kMoto)));
        QVERIFY(!QFile::exists(app.file(kScooter)));
        frmContratti_DID_Scooter->close();
        QVERIFY(frmAvvio->isVisible());
    }

    void standingDataInAReadOnlyFolder()
    {
        AppFixture app;
        TfrmContratti_DID *moto = openContract(app);
        // A settings file with an old firm, which a failed write must leave untouched.
        const QByteArray before = "[Contratti DID]\r\nDitta Rigo 1=Vecchia\r\n";
        writeAll(app.file(kIni), before);
        typeInto(moto->ui()->txtDitta, QStringLiteral("Nuova"));
        {
            // The scope restores write access before the checks, even when the closing fails.
            ReadOnlyFolder guard(app.folder());
            click(moto->ui()->cmdEsci);
        }
        // A failed write gives one warning with the standing-data text.
        QCOMPARE(texts(app.messages()), QStringList{TfrmContratti_DID::StandingDataErrorText()});
        QCOMPARE(app.messages().entries.first().kind, MessageKind::Warning);
        // The window closes and the launcher returns all the same.
        QVERIFY(!moto->isVisible());
        QVERIFY(frmAvvio->isVisible());
        QCOMPARE(readAll(app.file(kIni)), before);
    }

    void unreadableStandingDataAreTold_data()
    {
        QTest::addColumn<QString>("kind");
        // A folder in the settings file's place cannot be read as a file.
        QTest::newRow("folder") << "folder";
        // This process's memory read at address 0: an I/O error, whoever runs the program.
        QTest::newRow("I/O error") << "I/O error";
    }

    // A settings file that is there but cannot be read: the showing tells the access error
    // and logs why, instead of blank standing data without a word; the closing does not put
    // the blank data in its place.
    void unreadableStandingDataAreTold()
    {
        QFETCH(QString, kind);
        AppFixture app;
        const QString path = app.file(kIni);
        const QString log = app.file(logging::FileName());
        // A directory created at the settings path makes the read fail.
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        QStringList lines;
        {
            // The log is installed only for this block, so the lines read inside it come from the
            // opening of the window.
            InstalledLog installed(log);
            TfrmContratti_DID *moto = openContract(app);
            QCOMPARE(texts(app.messages()), QStringList{CardController::AccessErrorText()});
            QCOMPARE(app.messages().entries.first().kind, MessageKind::Warning);
            lines = InstalledLog::linesOf(log);
            // One log line naming the window, the step and the unreadable path, followed by the
            // reason.
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(QStringLiteral("frmContratti_DID_Moto") +
                                       QStringLiteral(": reading the standing data: cannot read ") +
                                       path + QStringLiteral(": ")),
                     qPrintable(lines[0]));
            // The firm stays empty, since nothing could be read.
            QCOMPARE(moto->ui()->txtDitta->text(), QString());

            app.messages().entries.clear();
            typeInto(moto->ui()->txtDitta, QStringLiteral("Nuova"));
            // The closing reports the standing-data error instead of writing the blank data over
            // the unreadable path.
            click(moto->ui()->cmdEsci);
            QCOMPARE(texts(app.messages()),
                     QStringList{TfrmContratti_DID::StandingDataErrorText()});
            QVERIFY(frmAvvio->isVisible());
        }
        // The path is still the same directory or link afterwards, so the closing replaced
        // nothing.
        QCOMPARE(QFileInfo(path).isDir(), kind == u"folder");
        QCOMPARE(QFileInfo(path).isSymLink(), kind == u"I/O error");
    }

    // A tariff or a booking shown changes what the next closing stores.
    void editedStandingDataAreStoredOnClose()
    {
        AppFixture app;
        TfrmContratti_DID *moto = openContract(app);
        // A value set in code rather than typed is still picked up by the closing and stored under
        // the key Polizze.
        moto->ui()->txtAssicurazioni->setText(QStringLiteral("RCA e furto, franchigia 500"));
        moto->close();
        QVERIFY(readAll(app.file(kIni)).contains("Polizze=RCA e furto, franchigia 500\r\n"));
    }

    // A long standing value reads from its first letter at every opening of the window, not
    // only at the first: the second opening sets the same text again.
    void longStandingValueShowsItsStartAtEveryOpening_data()
    {
        QTest::addColumn<bool>("scooter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        // Four standing keys with the control each fills, and values long enough to overflow the
        // edit, which the slot checks before relying on it.
        const struct {
            const char *key;
            const char *control;
            const char *value;
        } standing[] = {
            {"Ditta Rigo 1", "txtDitta", "Autonoleggio Rossi Mario e Figli S.n.c. di Roma"},
            {"Foro", "txtForo", "Tribunale ordinario di Civitavecchia"},
            {"Polizze", "txtAssicurazioni", "RCA, furto e incendio con franchigia di 500 euro"},
            {"Titolare Privacy", "txtPrivacy", "Rossi Mario, legale rappresentante pro tempore"},
        };
        // One row per variant and key, eight in all, named by variant and control.
        for (const bool scooter : {false, true})
            for (const auto &s : standing)
                QTest::addRow("%s %s", scooter ? "scooter" : "moto", s.control)
                    << scooter << QString::fromLatin1(s.key) << QString::fromLatin1(s.control)
                    << QString::fromLatin1(s.value);
    }
    void longStandingValueShowsItsStartAtEveryOpening()
    {
        QFETCH(bool, scooter);
        QFETCH(QString, key);
        QFETCH(QString, control);
        QFETCH(QString, value);
        AppFixture app;
        // Written before the window opens, so the first showing reads it; the values are plain
        // ASCII, so Latin-1 keeps them intact.
        writeAll(app.file(kIni),
                 "[Contratti DID]\r\n" + key.toLatin1() + '=' + value.toLatin1() + "\r\n");
        TfrmContratti_DID *w = openContract(app, scooter);
        auto *edit = w->findChild<QLineEdit *>(control);
        QVERIFY(edit);
        // Only a value wider than the edit's text room can hide its start, so a narrower one would
        // make the check meaningless.
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(value) > fields::textRoomOf(edit));
        // What is in view is settled when the edit is drawn.
        const auto firstInView = [edit] {
            // Grabbing paints the edit, which settles its scroll offset; the character under x = 4
            // at mid-height is the first one in view.
            edit->grab();
            return edit->cursorPositionAt(QPoint(4, edit->height() / 2));
        };
        const auto showsStart = [&] {
            QVERIFY(!edit->hasFocus());
            QCOMPARE(edit->text(), value);
            QCOMPARE(edit->cursorPosition(), 0);
            QCOMPARE(firstInView(), 0);
        };
        showsStart();
        // A failing check inside the lambda returns only from the lambda, so the slot stops here
        // by itself.
        if (QTest::currentTestFailed())
            return;
        click(w->ui()->cmdEsci);
        QVERIFY(!w->isVisible());
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        auto *menu = frmMenuContrattiDID->ui();
        // The second opening goes through the launcher and the menu again, so the window is shown
        // once more with the same text.
        click(scooter ? menu->btnContrattiScooter : menu->btnContrattiMoto);
        QVERIFY(w->isVisible());
        showsStart();
    }

    // The customer picker writes the customer and the licence into the window that asked,
    // and nothing into the other one.
    void customerPicker_data()
    {
        QTest::addColumn<bool>("scooter");
        QTest::newRow("motorbike") << false;
        QTest::newRow("scooter") << true;
    }
    void customerPicker()
    {
        QFETCH(bool, scooter);
        AppFixture app;
        {
            // A customer archive with two customers; provinces are stored in lower case, and each
            // record gets the same issuing office.
            records::ArchiveFile f(app.file(QStringLiteral("Clienti.pro")), records::TRecCliente());
            f.openOrCreate();
            const std::pair<const char *, const char *> values[][6] = {
                {{"Cognome", "Bianchi"},
                 {"Nome", "Anna"},
                 {"Sesso", "F"},
                 {"ProvRes", "to"},
                 {"NumPat", "TO111"},
                 {"DataSca", "01/01/2030"}},
                {{"Cognome", "Rossi"},
                 {"Nome", "Mario"},
                 {"Sesso", "M"},
                 {"ProvRes", "rm"},
                 {"NumPat", "U1234567"},
                 {"DataSca", "10/10/2031"}},
            };
            for (const auto &customer : values) {
                records::Record r(records::TRecCliente());
                for (const auto &[field, value] : customer)
                    r.set(QString::fromLatin1(field), QString::fromUtf8(value));
                r.set(QStringLiteral("EnteRil"), QStringLiteral("MCTC Roma"));
                f.append(r);
            }
            f.close();
        }
        TfrmContratti_DID *w = openContract(app, scooter);
        TfrmContratti_DID *other = built(window(!scooter));
        QString sent;
        whenModalOpens([&](QWidget *d) {
            auto *s = qobject_cast<TfrmTrovaClienti *>(d);
            QVERIFY(s);
            QCOMPARE(s->parentWidget(), static_cast<QWidget *>(w));
            sent = s->lblMemory()->text();
            // The surname filter leaves a single line, so row 0 is the wanted customer.
            listdriver::search(s, {{"txtCognome", "Rossi"}});
            QCOMPARE(listdriver::lines(s).size(), 1);
            listdriver::pickRow(s, 0);
        });
        click(w->ui()->impCliente);
        // The keyword the picker receives is the variant's caller keyword.
        QCOMPARE(sent, QLatin1String(w->variant().callerKeyword));
        auto *u = w->ui();
        QCOMPARE(u->txtCliente->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(u->txtSesso->text(), QStringLiteral("M"));
        // The picker brings the province exactly as stored, in lower case, until the control is
        // left.
        QCOMPARE(u->txtProvRes->currentText(), QStringLiteral("rm"));
        QCOMPARE(u->txtNumPat->text(), QStringLiteral("U1234567"));
        QCOMPARE(u->txtEnteRil->text(), QStringLiteral("MCTC Roma"));
        QCOMPARE(u->txtDataSca->text(), QStringLiteral("10/10/2031"));
        // Picking a customer fills fields but loads no contract, so no position is shown.
        QCOMPARE(u->lblPosizione->text(), QString());
        // Leaving the province upper-cases what the picker brought.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        leave(u->txtProvRes);
        QCOMPARE(u->txtProvRes->currentText(), QStringLiteral("RM"));
        // The other variant's card gets nothing, and no picker remains as a child of the card.
        QCOMPARE(other->ui()->txtCliente->text(), QString());
        QCOMPARE(other->ui()->txtNumPat->text(), QString());
        QCOMPARE(w->findChildren<TfrmTrovaClienti *>().size(), 0);
    }

    // A tariff or a booking picked from the window changes the standing data that its next
    // closing stores; the other fields they bring stay in the contract only.
    void picksChangeTheStoredStandingData_data()
    {
        // Each row gives the button to press, the archive file to fill, the record, the controls
        // with the text they must show, and the settings text the closing must write.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<listdriver::Values>("record");
        QTest::addColumn<listdriver::Values>("shown"); // control, text
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("tariff") << "impTariffa"
                                << "Tariffario.pro"
                                << listdriver::Values{{"Tariffa", "Giornaliera"},
                                                      {"Importo", "45,00"},
                                                      {"Cauzione", "200,00"},
                                                      {"Assicurazioni", "RCA e furto"}}
                                << listdriver::Values{{"txtTariffa", "Giornaliera"},
                                                      {"txtImporto", "45,00"},
                                                      {"txtAssicurazioni", "RCA e furto"}}
                                << QByteArray("Polizze=RCA e furto\r\n");
        // The booking archive is named after its year, and the import window is told that year
        // before it opens the archive.
        QTest::newRow("booking") << "cmdImporta"
                                 << "2031.car"
                                 << listdriver::Values{{"DataRit", "01/06/2031"},
                                                       {"DataRic", "03/06/2031"},
                                                       {"Cliente", "Rossi Mario"},
                                                       {"SedeRit", "Roma Termini"},
                                                       {"SedeRic", "Ostia"}}
                                 << listdriver::Values{{"txtDataInizio", "01/06/2031"},
                                                       {"txtDataFine", "03/06/2031"},
                                                       {"txtCliente", "Rossi Mario"},
                                                       {"txtSedeRit", "Roma Termini"}}
                                 << QByteArray(
                                        "Sede Ritiro=Roma Termini\r\nSede Riconsegna=Ostia\r\n");
    }
    void picksChangeTheStoredStandingData()
    {
        QFETCH(QString, button);
        QFETCH(QString, archive);
        QFETCH(listdriver::Values, record);
        QFETCH(listdriver::Values, shown);
        QFETCH(QByteArray, stored);
        AppFixture app;
        // Records in a .car file use the booking layout; any other file uses the tariff layout.
        const auto &layout = archive.endsWith(QLatin1String(".car")) ? records::TRecPrenotazione()
                                                                     : records::TRecTariffa();
        listdriver::appendRecords(app.file(archive), layout, {record});
        TfrmContratti_DID *w = openContract(app, true);
        whenModalOpens([&](QWidget *d) {
            auto *list = qobject_cast<TSearchWindow *>(d);
            QVERIFY(list);
            // Both pickers receive the scooter keyword from the scooter card.
            QCOMPARE(list->lblMemory()->text(), QStringLiteral("contratti_did_scooter"));
            if (auto *import = qobject_cast<TfrmImpPrenotazioni *>(d)) {
                import->txtAnno()->setText(QStringLiteral("2031"));
                listdriver::click(import->btnApri());
            }
            listdriver::search(list);
            QCOMPARE(listdriver::lines(list).size(), 1);
            listdriver::pickRow(list, 0);
        });
        click(w->findChild<QAbstractButton *>(button));
        for (const auto &[name, text] : shown)
            QCOMPARE(fields::textOf(w->findChild<QWidget *>(name)), text);
        // The motorbike card stays empty.
        QCOMPARE(built(frmContratti_DID_Moto)->ui()->txtCliente->text(), QString());
        w->close();
        QVERIFY(frmAvvio->isVisible());
        // The closing stores the standing values the pick brought.
        QVERIFY(readAll(app.file(kIni)).contains(stored));
        // The contract itself was never saved, so no scooter archive exists.
        QVERIFY(!QFile::exists(app.file(kScooter)));
    }

    void hintsAndNames()
    {
        AppFixture app;
        auto *w = openContract(app, true);
        auto *u = w->ui();
        // The title begins with a space, and the info panel starts with the ready text.
        QCOMPARE(w->windowTitle(), QStringLiteral(" Velarion - Contratti D.I.D. Scooter"));
        QCOMPARE(u->panInfo->text(), QStringLiteral("Pronto per inserire una nuova scheda..."));
        // Every button and the checkbox, each with the hint it must give both to screen readers
        // and to the info panel.
        const std::pair<const char *, const char *> hints[] = {
            {"cmdNuovo", "Predispone la schermata per l'emissione di un nuovo contratto."},
            {"cmdImporta", "Importa i dati dall'archivio annuale delle prenotazioni."},
            {"cmdSalva", "Salva o aggiorna il contratto corrente."},
            {"cmdTrova", "Trova un contratto in archivio."},
            {"cmdFile", "Allega file al contratto corrente."},
            {"cmdPrivacy", "Stampa l'informativa sulla privacy."},
            {"cmdStampa", "Stampa il contratto corrente."},
            {"cmdStatoVeicolo", "Stampa scheda verifica stato veicolo."},
            {"cmdPrimo", "Visualizza il primo contratto in archivio."},
            {"cmdIndietro", "Visualizza il contratto precedente in archivio."},
            {"cmdAvanti", "Visualizza il contratto successivo in archivio."},
            {"cmdUltimo", "Visualizza l'ultimo contratto in archivio."},
            {"cmdEsporta", "Esporta i contratti in archivio in un file di Microsoft Excel."},
            {"cmdDaSaldare", "Visualizza il riepilogo dei contratti da saldare."},
            {"cmdGuida", "Visualizza la pagina della guida sensibile al contesto."},
            {"cmdEsci", "Esci da questa schermata di lavoro."},
            {"btnLogo", "Carica il logo della ditta di noleggio."},
            {"btnCodFisc", "Controlla il codice fiscale."},
            {"impCliente", "Importa i dati dall'archivio anagrafico dei clienti."},
            {"impVeicolo", "Importa i dati dal parco motocicli."},
            {"impTariffa", "Importa i dati dal tariffario noleggi."},
            {"cmdCalcola", "Calcola il numero totale dei giorni di noleggio."},
            {"chkDaSaldare",
             "Spunta questa casella per annotare che il cliente deve ancora saldare il conto."},
        };
        for (const auto &[name, hint] : hints) {
            auto *b = w->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY2(b, name);
            QCOMPARE(b->accessibleDescription(), QString::fromUtf8(hint));
            QVERIFY2(!b->accessibleName().isEmpty(), name);
            // The pointer entering it (the screen of the tests is smaller than the window).
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(b, &enter);
            // The info panel shows the hint of the control the pointer entered.
            QCOMPARE(u->panInfo->text(), QString::fromUtf8(hint));
        }
        // Moving onto a section background clears the info panel.
        QTest::mouseMove(u->shpSezione02, QPoint(2, 2));
        QCOMPARE(u->panInfo->text(), QString());
        // Every data control is named for screen readers by its caption.
        for (QWidget *c : w->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^txt"))))
            if (!qobject_cast<QComboBox *>(c->parentWidget()))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }

    // The scooter's pictures are narrower: its customer and engine-size edits start further
    // left and are as much wider.
    void scooterLayout()
    {
        AppFixture app;
        auto *m = built(frmContratti_DID_Moto)->ui();
        auto *s = built(frmContratti_DID_Scooter)->ui();
        // The scooter's customer edit starts 12 px further left and is 12 px wider, so its right
        // edge stays where the motorbike's is; the engine-size edit does the same by 22 px.
        QCOMPARE(s->txtCliente->x(), m->txtCliente->x() - 12);
        QCOMPARE(s->txtCliente->width(), m->txtCliente->width() + 12);
        QCOMPARE(s->txtVeicolo->x(), m->txtVeicolo->x() - 22);
        QCOMPARE(s->txtVeicolo->width(), m->txtVeicolo->width() + 22);
        // The engine-size highlight frame sits 4 px left of its edit.
        QCOMPARE(s->effVeicolo->x(), s->txtVeicolo->x() - 4);
        QCOMPARE(s->txtMarca->geometry(), m->txtMarca->geometry());
        // Every other control stands where the motorbike's does.
        const QStringList own = {"icoCliente", "effCliente", "lblCliente", "txtCliente",
                                 "icoAuto",    "effVeicolo", "lblVeicolo", "txtVeicolo"};
        // Every named control on the motorbike panel, except the eight the scooter moves, has a
        // twin on the scooter panel with the same geometry.
        for (QWidget *c : m->panContainer->findChildren<QWidget *>()) {
            if (c->objectName().isEmpty() || own.contains(c->objectName()))
                continue;
            auto *twin = s->panContainer->findChild<QWidget *>(c->objectName());
            QVERIFY2(twin, qPrintable(c->objectName()));
            QVERIFY2(twin->geometry() == c->geometry(), qPrintable(c->objectName()));
        }
        // The pictures keep their artwork's proportions.
        for (TfrmContratti_DID *w : std::initializer_list<TfrmContratti_DID *>{
                 frmContratti_DID_Moto, frmContratti_DID_Scooter}) {
            w->show();
            for (QLabel *ico : {w->ui()->icoCliente, w->ui()->icoAuto}) {
                // The artwork's own size comes from the variant's SVG file.
                const QSize art = QSvgRenderer(QString::fromUtf8(ico == w->ui()->icoCliente
                                                                     ? w->variant().customerIcon
                                                                     : w->variant().vehicleIcon))
                                      .defaultSize();
                const QSize shown = ico->pixmap().deviceIndependentSize().toSize();
                QVERIFY(!ico->hasScaledContents());
                // Cross-multiplying compares the two width:height ratios. An exact scale gives 0,
                // and each pixel of rounding in width or height adds the artwork's height or
                // width, so the bound allows one pixel of each.
                QVERIFY2(qAbs(shown.width() * art.height() - shown.height() * art.width()) <=
                             art.width() + art.height(),
                         qPrintable(ico->objectName()));
            }
            w->hide();
        }
    }

    void helpIsTheContractsTopic()
    {
        AppFixture app;
        auto *w = openContract(app);
        QStringList seen;
        // The null entry stands for the second route: closing the card and opening help from the
        // menu.
        const QList<QAbstractButton *> openers = {w->ui()->cmdGuida, nullptr};
        for (QAbstractButton *b : openers) {
            whenModalOpens([&](QWidget *d) {
                auto *g = qobject_cast<TfrmGuida *>(d);
                QVERIFY(g);
                seen << g->ui()->lblTitolo->text() << g->helpText();
            });
            if (b) {
                click(b);
            } else {
                w->close();
                QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
                click(frmMenuContrattiDID->ui()->imgGuida);
            }
        }
        // Each opening adds a title and a text, so two openings give four entries.
        QCOMPARE(seen.size(), 4);
        QCOMPARE(seen[0], QStringLiteral("App Contratti D.I.D. Moto e Scooter"));
        QCOMPARE(seen[2], seen[0]);
        QCOMPARE(seen[1], seen[3]);
        // The card and the menu give the same title and the same text: the ten launcher paragraphs
        // starting at index 50, joined.
        QCOMPARE(seen[1], help::JoinParagraphs(help::LauncherParagraphs().mid(50, 10)));
    }

    void menuChoices()
    {
        AppFixture app;
        app.login();
        auto *m = frmMenuContrattiDID->ui();
        // The launcher button opens the menu just as the launcher picture does, and hides the
        // launcher.
        QTest::mouseClick(frmAvvio->ui()->btnApp08, Qt::LeftButton);
        QVERIFY(frmMenuContrattiDID->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        QCOMPARE(frmMenuContrattiDID->windowTitle(),
                 QStringLiteral(" Velarion - Contratti D.I.D. Moto e Scooter"));
        // The menu's keyword is "avvio".
        QCOMPARE(m->lblMemory->text(), QStringLiteral("avvio"));
        // The close box goes back to the launcher.
        frmMenuContrattiDID->close();
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmMenuContrattiDID->isVisible());
        // The scooter picture opens the scooter window, whose close goes to the launcher.
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        click(m->icoContrattiScooter);
        QVERIFY(frmContratti_DID_Scooter->isVisible());
        QVERIFY(!frmMenuContrattiDID->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        // Closing the scooter card returns to the launcher, not to the menu.
        frmContratti_DID_Scooter->close();
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmMenuContrattiDID->isVisible());
        // A choice never carries over; the exit picture goes back too.
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        // Reopening the menu shows the keyword unchanged, so the earlier choice is not carried
        // over.
        QCOMPARE(m->lblMemory->text(), QStringLiteral("avvio"));
        click(m->imgEsci);
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmContratti_DID_Scooter->isVisible());
        // The motorbike picture.
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        click(m->icoContrattiMoto);
        QVERIFY(frmContratti_DID_Moto->isVisible());
        // Each menu picture has a screen-reader name.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(m->icoContrattiMoto),
                                   static_cast<QAbstractButton *>(m->icoContrattiScooter),
                                   static_cast<QAbstractButton *>(m->imgGuida),
                                   static_cast<QAbstractButton *>(m->imgEsci),
                                   static_cast<QAbstractButton *>(m->imgEmail)})
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    }

    // The link and its picture open the logo window; the menu stays with its choice.
    void menuLinkOpensTheLogo_data()
    {
        // The same logo window is reached from the picture or from the link.
        QTest::addColumn<bool>("picture");
        QTest::newRow("link") << false;
        QTest::newRow("picture") << true;
    }
    void menuLinkOpensTheLogo()
    {
        QFETCH(bool, picture);
        AppFixture app;
        app.login();
        QTest::mouseClick(frmAvvio->ui()->imgApp08, Qt::LeftButton);
        auto *m = frmMenuContrattiDID->ui();
        bool opened = false;
        whenModalOpens([&](QWidget *d) {
            auto *l = qobject_cast<TfrmLogo *>(d);
            QVERIFY(l);
            // The logo window is parented to the menu and is cancelled at once.
            QCOMPARE(l->parentWidget(), static_cast<QWidget *>(frmMenuContrattiDID));
            QCOMPARE(l->windowTitle(), QStringLiteral(" Impostazione logo"));
            opened = true;
            QTest::mouseClick(l->ui()->btnAnnulla, Qt::LeftButton);
        });
        if (picture)
            click(m->imgEmail);
        else
            QTest::mouseClick(m->lnkWeb, Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(frmMenuContrattiDID->isVisible());
        // The menu stays open with its keyword; cancelling leaves no logo file and no logo window
        // behind.
        QCOMPARE(m->lblMemory->text(), QStringLiteral("avvio"));
        QVERIFY(!QFile::exists(app.file(QStringLiteral("Logo.bmp"))));
        QCOMPARE(frmMenuContrattiDID->findChildren<TfrmLogo *>().size(), 0);
    }

    void logoWindow_data()
    {
        // Each action is a comma-separated list of steps; an invalid QSize means no logo file may
        // exist afterwards.
        QTest::addColumn<QString>("action"); // what the desk does before the last button
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QSize>("stored"); // empty: no file
        QTest::addColumn<QString>("message");
        const QString cannotLoad = TfrmLogo::CannotLoadText();
        QTest::newRow("cancel leaves no file") << "" << false << QSize() << "";
        // With no logo file the default picture is 297×184; a blank logo is stored as 2×2.
        QTest::newRow("default logo") << "" << true << QSize(297, 184) << "";
        QTest::newRow("blank logo") << "blank" << true << QSize(2, 2) << "";
        QTest::newRow("blank then default") << "blank,euro" << true << QSize(297, 184) << "";
        // A picture loaded from a file is stored at its own size.
        QTest::newRow("a large JPEG") << "jpeg" << true << QSize(1200, 800) << "";
        QTest::newRow("a bitmap") << "bmp" << true << QSize(40, 30) << "";
        QTest::newRow("JPEG then cancel") << "jpeg" << false << QSize() << "";
        // A file dialog cancelled (the "none" step) leaves the blank logo shown before it.
        QTest::newRow("dialog cancelled") << "blank,none" << true << QSize(2, 2) << "";
        // A file that is not a picture gives the cannot-load message and keeps the blank logo.
        QTest::newRow("not a picture keeps the shown one")
            << "blank,text" << true << QSize(2, 2) << cannotLoad;
    }
    void logoWindow()
    {
        QFETCH(QString, action);
        QFETCH(bool, apply);
        QFETCH(QSize, stored);
        QFETCH(QString, message);
        AppFixture app;
        auto *w = openContract(app);
        const QString jpeg = app.file(QStringLiteral("foto.jpg"));
        // A 1200×800 JPEG, a 40×30 bitmap and a text file named as a JPEG, for the steps to choose
        // from.
        QImage big(1200, 800, QImage::Format_RGB32);
        big.fill(Qt::red);
        QVERIFY(big.save(jpeg, "JPG"));
        const QString bmp = app.file(QStringLiteral("piccolo.bmp"));
        QImage small(40, 30, QImage::Format_RGB32);
        small.fill(Qt::green);
        QVERIFY(small.save(bmp, "BMP"));
        const QString text = app.file(QStringLiteral("x.jpg"));
        writeAll(text, "non sono una foto");
        whenModalOpens([&](QWidget *d) {
            auto *l = qobject_cast<TfrmLogo *>(d);
            QVERIFY(l);
            // With no logo file yet, the window starts from the default picture.
            QCOMPARE(l->picture().image.size(), QSize(297, 184));
            for (const QString &step : action.split(u',', Qt::SkipEmptyParts)) {
                if (step == QLatin1String("blank"))
                    QTest::mouseClick(l->ui()->btnCancLogo, Qt::LeftButton);
                else if (step == QLatin1String("euro"))
                    QTest::mouseClick(l->ui()->imgEuro, Qt::LeftButton);
                else {
                    // The answer is queued before Sfoglia opens the file dialog; an unknown step
                    // queues an empty path, which acts as a cancelled dialog.
                    app.files().openAnswers << (step == QLatin1String("jpeg")   ? jpeg
                                                : step == QLatin1String("bmp")  ? bmp
                                                : step == QLatin1String("text") ? text
                                                                                : QString());
                    QTest::mouseClick(l->ui()->btnSfoglia, Qt::LeftButton);
                    // The file dialog gets the logo dialog title and offers JPEG and bitmap files
                    // only.
                    QCOMPARE(app.files().captions.last(), TfrmLogo::DialogTitle());
                    QCOMPARE(
                        app.files().filters.last(),
                        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
                }
            }
            // Apply or cancel, the window closes.
            QTest::mouseClick(apply ? l->ui()->btnApplica : l->ui()->btnAnnulla, Qt::LeftButton);
            QVERIFY(!l->isVisible());
        });
        click(w->ui()->btnLogo);
        const QString logoFile = app.file(QStringLiteral("Logo.bmp"));
        QCOMPARE(QFile::exists(logoFile), stored.isValid());
        if (stored.isValid()) {
            QImageReader reader(logoFile);
            // The logo is always stored in BMP format, whatever format it was loaded from.
            QCOMPARE(reader.format(), QByteArray("bmp"));
            const QImage img = reader.read();
            QCOMPARE(img.size(), stored);
            // A blank logo is white.
            if (stored == QSize(2, 2))
                QCOMPARE(img.pixelColor(1, 1), QColor(Qt::white));
        }
        // Either no message or exactly the one the row expects.
        QCOMPARE(texts(app.messages()), message.isEmpty() ? QStringList() : QStringList{message});
        // No logo window remains as a child of the card.
        QCOMPARE(w->findChildren<TfrmLogo *>().size(), 0);
    }

    // The window starts from the logo file; a file it cannot write keeps the old logo whole.
    void logoFileIsReadAndKeptWhenItCannotBeWritten()
    {
        AppFixture app;
        auto *w = openContract(app);
        const QString logoFile = app.file(QStringLiteral("Logo.bmp"));
        QImage old(50, 20, QImage::Format_RGB32);
        old.fill(Qt::blue);
        // A 50×20 blue logo already on disk; its bytes are kept to compare after the failed save.
        QVERIFY(old.save(logoFile, "BMP"));
        const QByteArray before = readAll(logoFile);
        bool stayedOpen = false;
        whenModalOpens([&](QWidget *d) {
            auto *l = qobject_cast<TfrmLogo *>(d);
            // The logo window starts from the file on disk, not from the default picture.
            QCOMPARE(l->picture().image.size(), QSize(50, 20));
            // The blank logo is applied while the folder is unwritable, so the save must fail.
            QTest::mouseClick(l->ui()->btnCancLogo, Qt::LeftButton);
            {
                ReadOnlyFolder guard(app.folder());
                QTest::mouseClick(l->ui()->btnApplica, Qt::LeftButton);
            }
            // The window stays open after the failed apply.
            stayedOpen = l->isVisible();
        });
        click(w->ui()->btnLogo);
        QVERIFY(stayedOpen);
        // One warning with the cannot-save text.
        QCOMPARE(texts(app.messages()), QStringList{TfrmLogo::CannotSaveText()});
        QCOMPARE(app.messages().entries.first().kind, MessageKind::Warning);
        QCOMPARE(readAll(logoFile), before);
        // The old file is intact, and no other file whose name starts with Logo.bmp is left beside
        // it.
        QCOMPARE(QDir(app.folder()).entryList({QStringLiteral("Logo.bmp*")}, QDir::Files).size(),
                 1);
    }
};

// Generates main() for this test object; the moc include supplies the slot metadata that QTest
// runs.
QTEST_MAIN(TestContratti)
#include "tst_contratti.moc"
