/*
 * Drives the planner's vehicle chooser end to end through the real launcher, by writing a fleet
 * archive, opening the chooser from its tile and then clicking, typing and pressing keys as a user
 * would. The helpers reach the forms only through the global form pointers, so each test builds an
 * AppFixture first and calls openChooser before touching the chooser's widgets. The cases cover
 * the list's content and order, the order in which the Apri button checks its input, file creation
 * for the chosen plate and year, the exit, the help and a failed fleet read.
 */
#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/Environment.h"
#include "core/help/HelpTexts.h"
#include "core/planner/PlannerYear.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"
#include "ui_MenuCamere.h"
#include "ui_Planning.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace {

// One fleet entry as the text fields written into a vehicle record; every field is a string, seats
// and displacement included.
struct Vehicle {
    QString tipo, marca, modello, targa, posti, cilindrata;
};

const Vehicle kLiberty{"Scooter", "Piaggio", "Liberty 125", "AB12345", "2", "125"};
const Vehicle kMoto{"Moto", "Honda", "CB500", "CD67890", "2", "500"};
const Vehicle kApe{"ape", "Piaggio", "Ape 50", "EF11111", "2", "50"};
// A plate of blanks only; its tipo "Aaa" would sort first, so its absence from the list shows it
// is dropped rather than moved.
const Vehicle kNoPlate{"Aaa", "Senza", "Targa", "   ", "1", "50"};

Ui::TfrmMenuCamere *ui()
{
    return frmMenuCamere->ui();
}

QString fleetPath()
{
    return env::ProgramFile(QStringLiteral("Parco_Veicoli.pro"));
}

// Appends one record per vehicle, each with the same fixed owner, and closes the file before
// returning, so it must run before openChooser for the chooser to find the vehicles.
void writeFleet(const QList<Vehicle> &vehicles)
{
    records::ArchiveFile file(fleetPath(), records::TRecVeicolo());
    file.openOrCreate();
    for (const Vehicle &v : vehicles) {
        records::Record r(records::TRecVeicolo());
        r.set(u"Tipo", v.tipo);
        r.set(u"Marca", v.marca);
        r.set(u"Modello", v.modello);
        r.set(u"Targa", v.targa);
        r.set(u"Posti", v.posti);
        r.set(u"Cilindrata", v.cilindrata);
        r.set(u"Proprietario", QStringLiteral("Ditta"));
        file.append(r);
    }
    file.close();
}

// Returns the texts of the chooser's rows in display order.
QStringList lines()
{
    QStringList out;
    for (int i = 0; i < ui()->lstRecords->count(); ++i)
        out << ui()->lstRecords->item(i)->text();
    return out;
}

// From the launcher's tile, as the desk opens the planner.
void openChooser(AppFixture &app)
{
    app.login();
    QTest::mouseClick(frmAvvio->ui()->imgApp06, Qt::LeftButton);
    QApplication::processEvents();
}

// Clicks the centre of the row on the list's viewport so the selection goes through normal mouse
// handling; row must be a valid index.
void clickRow(int row)
{
    QListWidget *list = ui()->lstRecords;
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Clears the field with select-all and Backspace, then types one key at a time so the edit's input
// filtering applies; an empty year leaves the field empty.
void setYear(const QString &year)
{
    QLineEdit *edit = ui()->txtAnnoFatture;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, year);
}

void apri()
{
    QTest::mouseClick(ui()->btnApriFatture, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace

class TestMenuCamere : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and pins the clock, so the year the chooser proposes is 2025.
    void init() { env::FixClock(QDateTime(QDate(2025, 6, 14), QTime(10, 0))); }

    void listsVehiclesWithAPlateInOrder()
    {
        AppFixture app;
        writeFleet({kLiberty, kNoPlate, kMoto, kApe});
        openChooser(app);
        QVERIFY(frmMenuCamere->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        QCOMPARE(frmMenuCamere->windowTitle(), QStringLiteral(" Velarion - Planner Noleggi"));
        const QStringList shown = lines();
        // Four vehicles are written but only three have a plate; the expected order puts "ape"
        // before "Moto", which a case-sensitive comparison would reverse.
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown[0].startsWith(QStringLiteral("ape ")));
        QVERIFY(shown[1].startsWith(QStringLiteral("Moto ")));
        const QString &line = shown[2];
        QCOMPARE(line.size(), 106);
        QCOMPARE(line.indexOf(QStringLiteral("Targa:")) + 1, 55);
        QCOMPARE(line.indexOf(QStringLiteral("Posti:")) + 1, 78);
        QCOMPARE(line.indexOf(QStringLiteral("Cil.")) + 1, 99);
        QVERIFY(line.endsWith(QStringLiteral("Cil. 125")));
        // A fresh showing: no line, no vehicle, this year, the way back to the launcher.
        QCOMPARE(ui()->lstRecords->selectedItems().size(), 0);
        QCOMPARE(ui()->txtAnnoFatture->text(), QStringLiteral("2025"));
        QCOMPARE(ui()->lblMemory->text(), QStringLiteral("avvio"));
        QCOMPARE(ui()->lblTarga->text(), QString());
        QVERIFY(!ui()->icoMano->isVisible());
        QCOMPARE(frmMenuCamere->focusWidget(), ui()->txtAnnoFatture);
    }

    void missingFleetIsCreatedEmpty()
    {
        AppFixture app;
        openChooser(app);
        QVERIFY(QFile::exists(fleetPath()));
        // With no archive present, opening the chooser creates an empty one rather than failing.
        QCOMPARE(QFileInfo(fleetPath()).size(), 0);
        QCOMPARE(ui()->lstRecords->count(), 0);
    }

    // The rows fix the order of Apri's checks: the year is checked first, even with a row selected
    // or no fleet at all, then the empty list, then the missing selection; only a bad year sends
    // the focus back to the year field.
    void apriChecksInOrder_data()
    {
        QTest::addColumn<bool>("fleet");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("focusOnYear");
        QTest::newRow("three digits")
            << true << "202" << 0 << TfrmMenuCamere::YearWarning() << true;
        QTest::newRow("empty year, no fleet")
            << false << "" << -1 << TfrmMenuCamere::YearWarning() << true;
        QTest::newRow("no fleet") << false << "2025" << -1 << TfrmMenuCamere::EmptyListWarning()
                                  << false;
        QTest::newRow("no line") << true << "2025" << -1 << TfrmMenuCamere::NoVehicleWarning()
                                 << false;
    }
    // Each case must give exactly one warning, stay on the chooser, keep the return target on the
    // launcher and create no planner file.
    void apriChecksInOrder()
    {
        QFETCH(bool, fleet);
        QFETCH(QString, year);
        QFETCH(int, row);
        QFETCH(QString, warning);
        QFETCH(bool, focusOnYear);
        AppFixture app;
        if (fleet)
            writeFleet({kLiberty, kMoto});
        openChooser(app);
        if (row >= 0)
            clickRow(row);
        setYear(year);
        apri();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, warning);
        QCOMPARE(frmMenuCamere->focusWidget() == ui()->txtAnnoFatture, focusOnYear);
        QVERIFY(frmMenuCamere->isVisible());
        QVERIFY(!frmPlanning->isVisible());
        QCOMPARE(ui()->lblMemory->text(), QStringLiteral("avvio"));
        QCOMPARE(QDir(app.folder()).entryList({QStringLiteral("*.pln")}), QStringList());
    }

    void pastedYearMustBeFourDigits()
    {
        AppFixture app;
        writeFleet({kLiberty});
        openChooser(app);
        clickRow(0);
        // setText skips the keystroke filter, so the check made by Apri itself must reject a
        // non-digit in a four-character year.
        ui()->txtAnnoFatture->setText(QStringLiteral("2O25")); // a letter O, as pasted
        apri();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, TfrmMenuCamere::YearWarning());
    }

    void plateThatCannotNameAFileIsRefused()
    {
        AppFixture app;
        writeFleet({{"Scooter", "Piaggio", "Liberty", "AB/12", "2", "125"}});
        openChooser(app);
        clickRow(0);
        QCOMPARE(ui()->lblTarga->text(), QStringLiteral("AB/12"));
        apri();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Attenzione: la targa del veicolo selezionato contiene caratteri "
                                "non ammessi nel nome di un file."));
        QVERIFY(!frmPlanning->isVisible());
        // Neither a file nor a folder whose name starts with Prenotazioni may be left behind after
        // the refusal.
        QCOMPARE(QDir(app.folder())
                     .entryList({QStringLiteral("Prenotazioni*")},
                                QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The arrow key takes the vehicle as a click does.
    void apriOpensThePlannerOfTheCurrentLine()
    {
        AppFixture app;
        writeFleet({kLiberty, kMoto, kApe});
        openChooser(app);
        // Row 0 is the "ape" entry because of the sort, and two Down presses then reach the
        // Liberty in the last row.
        clickRow(0);
        QCOMPARE(ui()->lblTarga->text(), kApe.targa);
        QVERIFY(ui()->icoMano->isVisible());
        QTest::keyClick(ui()->lstRecords, Qt::Key_Down);
        QCOMPARE(ui()->lblTarga->text(), kMoto.targa);
        QTest::keyClick(ui()->lstRecords, Qt::Key_Down);
        QCOMPARE(ui()->lblVeicolo->text(), kLiberty.tipo);
        QCOMPARE(ui()->lblModello->text(), kLiberty.modello);
        apri();
        QVERIFY(app.messages().entries.isEmpty());
        QVERIFY(!frmMenuCamere->isVisible());
        QVERIFY(frmPlanning->isVisible());
        QCOMPARE(frmPlanning->windowTitle(),
                 QStringLiteral(" Velarion - Planner noleggi anno 2025"));
        QCOMPARE(frmPlanning->ui()->txtAnno->text(), QStringLiteral("2025"));
        QCOMPARE(frmPlanning->ui()->txtMarca->text(), QStringLiteral("Piaggio"));
        QCOMPARE(frmPlanning->ui()->txtTarga->text(), QStringLiteral("AB12345"));
        QCOMPARE(ui()->lblMemory->text(), QStringLiteral("planning"));
        // The planner file name is built from the plate and the year, and the file is created
        // empty when the planner opens.
        const QString path = app.file(QStringLiteral("Prenotazioni veicolo targa AB12345 anno "
                                                     "2025.pln"));
        QCOMPARE(ui()->lblFile->text(), path);
        QCOMPARE(QFileInfo(path).size(), 0);

        QTest::mouseClick(frmPlanning->ui()->cmdEsci, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(frmAvvio->isVisible());
        // The file only grows to 18850 bytes when the planner is closed, so its content is written
        // on exit, not on opening.
        QCOMPARE(QFileInfo(path).size(), 18850);

        // Back through the launcher: a fresh chooser again.
        QTest::mouseClick(frmAvvio->ui()->imgApp06, Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(ui()->lblTarga->text(), QString());
        QCOMPARE(ui()->lblMemory->text(), QStringLiteral("avvio"));
        QCOMPARE(ui()->lstRecords->selectedItems().size(), 0);
    }

    void yearZeroIsAYearLikeAnyOther()
    {
        AppFixture app;
        writeFleet({kLiberty});
        openChooser(app);
        clickRow(0);
        // "0000" passes the four-digit check and opens the planner like any other year.
        setYear(QStringLiteral("0000"));
        apri();
        QVERIFY(frmPlanning->isVisible());
        QCOMPARE(frmPlanning->windowTitle(),
                 QStringLiteral(" Velarion - Planner noleggi anno 0000"));
        QVERIFY(QFile::exists(
            planner::YearFilePath(QStringLiteral("AB12345"), QStringLiteral("0000"))));
    }

    void yearEditTakesDigitsOnly()
    {
        AppFixture app;
        openChooser(app);
        // Letters, the dash and the space are refused as they are typed, so only the digits 2026
        // remain; a fifth digit is refused as well.
        setYear(QStringLiteral("2a0-2 6x"));
        QCOMPARE(ui()->txtAnnoFatture->text(), QStringLiteral("2026"));
        QTest::keyClicks(ui()->txtAnnoFatture, QStringLiteral("7"));
        QCOMPARE(ui()->txtAnnoFatture->text(), QStringLiteral("2026"));
        // Return only moves the focus to the Apri button; it neither opens the planner nor raises
        // a warning.
        QTest::keyClick(ui()->txtAnnoFatture, Qt::Key_Return);
        QCOMPARE(frmMenuCamere->focusWidget(), ui()->btnApriFatture);
        QVERIFY(app.messages().entries.isEmpty());
        QVERIFY(frmMenuCamere->isVisible());
    }

    void exitGoesBackToTheLauncher()
    {
        AppFixture app;
        writeFleet({kLiberty});
        openChooser(app);
        clickRow(0);
        QTest::mouseClick(ui()->imgEsci, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmMenuCamere->isVisible());
        QVERIFY(!frmPlanning->isVisible());
        // Leaving the chooser loads no vehicle into the planner and creates no file.
        QCOMPARE(frmPlanning->ui()->txtTarga->text(), QString());
        QCOMPARE(QDir(app.folder()).entryList({QStringLiteral("*.pln")}), QStringList());
    }

    void failedFleetReadIsToldAndLeadsBack()
    {
        AppFixture app;
        // A folder in place of the archive makes the read fail, which is shown as a plain message
        // and leaves the list empty, while the exit still works.
        QVERIFY(QDir().mkpath(fleetPath()));
        openChooser(app);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, CardController::AccessErrorText());
        QCOMPARE(ui()->lstRecords->count(), 0);
        QCOMPARE(ui()->lblMemory->text(), QStringLiteral("avvio"));
        QTest::mouseClick(ui()->imgEsci, Qt::LeftButton);
        QVERIFY(frmAvvio->isVisible());
    }

    void helpTellsThePlanner()
    {
        AppFixture app;
        openChooser(app);
        QString title, text;
        // The callback is registered before the click, since the help window is modal and the
        // click returns only once it closes.
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            text = g->helpText();
        });
        QTest::mouseClick(ui()->imgGuida, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("App Planner Noleggi"));
        // Paragraphs in the help text are separated by a blank CRLF line.
        QCOMPARE(text.split(QStringLiteral("\r\n\r\n")), help::PlannerParagraphs());
        QCOMPARE(ui()->imgGuida->accessibleName(), QStringLiteral("Guida"));
        QCOMPARE(ui()->imgEsci->accessibleName(), QStringLiteral("Esci"));
    }
};

QTEST_MAIN(TestMenuCamere)
#include "tst_menucamere.moc"
