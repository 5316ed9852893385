/*
 * Checks the upcoming-deadlines menu and its four lists. Each list reads the vehicle archive
 * Parco_Veicoli.pro from the program folder and shows every vehicle whose revision, service,
 * insurance or road-tax date is past or within the next seven days. init fixes the clock at the
 * same moment before every test, so the dates written into the archive lie at known distances from
 * today. Vehicles are appended through listdriver with the program's record layout, and list lines
 * are read back through listdriver::lines. A list is reached either through the launcher and menu,
 * checked inside whenModalOpens, or built and shown directly by shown().
 */
#include "support/AppFixture.h"
#include "support/Lists.h"

#include "app/Avvio.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "fleet/MenuScadenze.h"
#include "fleet/Scadenze.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using listdriver::click;
using listdriver::lines;

namespace {

using listdriver::Fields;

using listdriver::kAccessError;

QString archive()
{
    // env::ProgramFile gives the archive's path in the program folder, where both these tests and
    // the lists look for it.
    return env::ProgramFile(QStringLiteral("Parco_Veicoli.pro"));
}

void writeVehicles(const QList<Fields> &vehicles)
{
    // Writes the vehicles with the program's vehicle layout, so the lists read them as real
    // records.
    listdriver::appendRecords(archive(), records::TRecVeicolo(), vehicles);
}

Fields vehicle(const QString &plate, const QString &field, const QString &due,
               const QString &type = QStringLiteral("Scooter"))
{
    // Every vehicle has the same make, model, kilometres and owner and sets only the one date
    // field named, so each list sees a due date only in the vehicles made for it.
    return {{"Tipo", type},   {"Marca", "Piaggio"},    {"Modello", "Liberty 125"},
            {"Targa", plate}, {"Chilometri", "12500"}, {"Proprietario", "Rossi Srl"},
            {field, due}};
}

// The plates of the lines, top to bottom.
QStringList plates(const TListWindow *w)
{
    QStringList out;
    // Columns 61 to 72 of a line hold the plate; trimmed drops its padding.
    for (const QString &line : lines(w))
        out << line.mid(61, 12).trimmed();
    return out;
}

std::unique_ptr<TfrmScadenze> makeList(TfrmScadenze::Kind kind)
{
    switch (kind) {
    case TfrmScadenze::Revisione:
        return std::make_unique<TfrmScadRevisione>();
    case TfrmScadenze::Tagliando:
        return std::make_unique<TfrmScadTagliando>();
    case TfrmScadenze::Assicurazione:
        return std::make_unique<TfrmScadAssicurazione>();
    case TfrmScadenze::Bollo:
        // Bollo leaves the switch, and so does any other value, so the road-tax list is the one
        // returned for them.
        break;
    }
    return std::make_unique<TfrmScadBollo>();
}

// A list shown as the menu shows it.
std::unique_ptr<TfrmScadenze> shown(TfrmScadenze::Kind kind)
{
    auto w = makeList(kind);
    // ensureBuilt is called before show and pending events are processed, so the list has loaded
    // its lines when the test reads them.
    w->ensureBuilt();
    w->show();
    QApplication::processEvents();
    return w;
}

} // namespace

class TestScadenze : public QObject {
    Q_OBJECT
private slots:
    // Each test starts with the clock fixed at one morning. February of that year has 29 days,
    // which the seven-day counts below rely on.
    void init() { env::FixClock(QDateTime(QDate(2024, 2, 28), QTime(10, 0))); }
    void cleanup() { env::FixClock(QDateTime()); }

    void menuFromTheLauncher()
    {
        AppFixture app;
        app.login();
        // imgApp04 is the launcher picture that opens the deadlines menu.
        QTest::mouseClick(frmAvvio->ui()->imgApp04, Qt::LeftButton);
        QVERIFY(frmMenuScadenze->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        QVERIFY(frmMenuScadenze->windowState() & Qt::WindowMaximized);
        QCOMPARE(frmMenuScadenze->windowTitle(), QStringLiteral(" Velarion - Scadenze Imminenti"));
        QCOMPARE(frmMenuScadenze->lblIstruzioni()->text(),
                 QStringLiteral("Premi il pulsante relativo al tipo di scadenze imminenti da "
                                "riepilogare."));
        for (QToolButton *b : frmMenuScadenze->findChildren<QToolButton *>()) {
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
        }
        QString title, text;
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            text = g->helpText();
        });
        QTest::mouseClick(frmMenuScadenze->imgGuida(), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("App Scadenze Imminenti"));
        const QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 3);
        QVERIFY(paragraphs[1].contains(QStringLiteral("Il riepilogo che appare visualizza")));
        QVERIFY(paragraphs[2].contains(QStringLiteral("sovrascrivendo quella passata.")));
        // Closing the menu goes back to the launcher.
        QTest::mouseClick(frmMenuScadenze->imgEsci(), Qt::LeftButton);
        QVERIFY(!frmMenuScadenze->isVisible());
        QVERIFY(frmAvvio->isVisible());
    }

    // Each button opens its own list, which tests only its own date.
    void members_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        const QString hint = QStringLiteral("Il presente riepilogo visualizza %1 scaduti o in "
                                            "scadenza nei prossimi 7 giorni");
        const QString hintF = QStringLiteral("Il presente riepilogo visualizza %1 scadute o in "
                                             "scadenza nei prossimi 7 giorni");
        // For revision and insurance, the list's caption and its printed title differ in the last
        // word; the rows pin both as they are.
        QTest::newRow("revision: its title says scadute")
            << "btnRevisione"
            << "ScadRevisione"
            << " Veicoli con revisione in scadenza o scaduta"
            << "Veicoli con revisione in scadenza o scadute" << hintF.arg("le revisioni");
        QTest::newRow("service") << "btnTagliando"
                                 << "ScadTagliando"
                                 << " Veicoli con tagliando in scadenza o scaduto"
                                 << "Veicoli con tagliando in scadenza o scaduto"
                                 << hint.arg("i tagliandi");
        QTest::newRow("insurance: its title says scadute")
            << "btnAssicurazione"
            << "ScadAssicurazione"
            << " Veicoli con assicurazione in scadenza o scaduta"
            << "Veicoli con assicurazione in scadenza o scadute" << hintF.arg("le assicurazioni");
        QTest::newRow("road tax") << "btnBollo"
                                  << "ScadBollo"
                                  << " Veicoli con bollo in scadenza o scaduto"
                                  << "Veicoli con bollo in scadenza o scaduto"
                                  << hint.arg("i bolli");
    }
    void members()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        AppFixture app;
        const QStringList fields = {"ScadRevisione", "ScadTagliando", "ScadAssicurazione",
                                    "ScadBollo"};
        QList<Fields> vehicles;
        for (const QString &f : fields)
            vehicles << vehicle(f.mid(4, 3).toUpper(), f, QStringLiteral("01/03/2024"));
        writeVehicles(vehicles);
        app.login();
        QTest::mouseClick(frmAvvio->ui()->imgApp04, Qt::LeftButton);
        bool seen = false;
        whenModalOpens([&](QWidget *m) {
            auto *w = qobject_cast<TfrmScadenze *>(m);
            QVERIFY(w);
            seen = true;
            QCOMPARE(w->windowTitle(), caption);
            QCOMPARE(w->size(), QSize(930, 632));
            QCOMPARE(w->lblRigo03()->text(), hint);
            // These lists have neither a search box nor a count of lines found.
            QVERIFY(!w->txtTrova());
            QVERIFY(!w->lblTrovate());
            QCOMPARE(plates(w), QStringList{field.mid(4, 3).toUpper()});
            QCOMPARE(listdriver::itemWidth(w), 1600);
            // No line is chosen for the desk; the keyboard's first Down chooses the first.
            QCOMPARE(listdriver::selectedRow(w), -1);
            QCOMPARE(listdriver::currentRow(w), -1);
            w->lstRecords()->setFocus();
            QTest::keyClick(w->lstRecords(), Qt::Key_Down);
            QCOMPARE(listdriver::selectedRow(w), 0);
            // No pick: a double click leaves the window open.
            listdriver::pickRow(w, 0);
            QVERIFY(w->isVisible());
            click(w->btnStampa());
            QCOMPARE(app.prints().printed.size(), 1);
            QCOMPARE(listdriver::printedTitle(app.prints().printed[0]), title);
            // The print shows the list's own lines in the same order, under the title given in the
            // row.
            QCOMPARE(listdriver::printedLines(app.prints().printed[0]), lines(w));
        });
        QTest::mouseClick(frmMenuScadenze->findChild<QToolButton *>(button), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(app.messages().entries.isEmpty());
    }

    void dueWithinTheWeek()
    {
        AppFixture app;
        const QString f = QStringLiteral("ScadAssicurazione");
        // Against the fixed day, P7 is seven days away and kept, while P8 is eight and dropped.
        // OLD is a year past and kept, TODAY is due today and kept, NONE has no date and is
        // dropped, and BAD names a day February does not have.
        writeVehicles({vehicle("BAD", f, "31/02/2024"), vehicle("P7", f, "06/03/2024"),
                       vehicle("OLD", f, "28/02/2023"), vehicle("P8", f, "07/03/2024"),
                       vehicle("NONE", f, ""), vehicle("TODAY", f, "28/02/2024")});
        auto w = shown(TfrmScadenze::Assicurazione);
        // A date that is no day skips only its vehicle.
        QCOMPARE(plates(w.get()), (QStringList{"OLD", "P7", "TODAY"}));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void orderAndLine()
    {
        AppFixture app;
        const QString f = QStringLiteral("ScadBollo");
        writeVehicles({vehicle("S1", f, "27/02/2024", "Scooter"),
                       vehicle("M1", f, "29/02/2024", "Moto"),
                       vehicle("AB123CD", f, "12/03/2024", "Scooter")});
        // The clock moves on, so S1 and M1 are past due and AB123CD is two days ahead, and all
        // three are listed. Moto sorts before Scooter, and of the two scooters, alike in make and
        // model, AB123CD sorts before S1.
        env::FixClock(QDateTime(QDate(2024, 3, 10), QTime(8, 0)));
        auto w = shown(TfrmScadenze::Bollo);
        // By type, then make and model, then plate; not by date.
        QCOMPARE(plates(w.get()), (QStringList{"M1", "AB123CD", "S1"}));
        const QString line = lines(w.get())[1];
        // Each line is 128 characters long. The kilometres 12500 are followed by five blanks
        // before the owner, so the figure and its padding take ten places.
        QCOMPARE(line.size(), qsizetype(128));
        QVERIFY(line.endsWith("  Scad. 12/03/2024  Km: 12500" + QString(5, ' ') +
                              "  Titolare: Rossi Srl"));
    }

    void unreadableArchive()
    {
        AppFixture app;
        writeVehicles({vehicle("P1", "ScadRevisione", "01/01/2024")});
        // The archive is made read-only for the owner; the list then reports the access error
        // once, as a plain message, and shows no line.
        QVERIFY(QFile::setPermissions(archive(), QFile::ReadOwner));
        auto w = shown(TfrmScadenze::Revisione);
        // Permissions are given back right after showing and before any check, since a failing
        // check returns at once and would skip this line.
        QFile::setPermissions(archive(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, kAccessError);
        QVERIFY(lines(w.get()).isEmpty());
    }

    void missingArchiveIsCreatedEmpty()
    {
        AppFixture app;
        // With no archive, the list creates an empty one and shows no line, without a message.
        auto w = shown(TfrmScadenze::Tagliando);
        QVERIFY(lines(w.get()).isEmpty());
        QVERIFY(QFile::exists(archive()));
        QVERIFY(app.messages().entries.isEmpty());
        // An empty list prints its title and the date only.
        click(w->btnStampa());
        // value(0) gives an empty print when nothing was printed, so the check never indexes past
        // the end.
        QVERIFY(listdriver::printedLines(app.prints().printed.value(0)).isEmpty());
        click(w->btnChiudi());
        // Closing hides the list.
        QVERIFY(!w->isVisible());
    }
};

// QTEST_MAIN runs init before and cleanup after every test slot.
QTEST_MAIN(TestScadenze)
#include "tst_scadenze.moc"
