/*
 * Exercises the planner window: the grid of day cells it builds, the cell writer with its
 * accessible names, the year file it creates on the first showing and rewrites on close, the
 * warnings for unreadable, read-only or damaged files, and its toolbar dialogs, hints and layout.
 * Each test builds its own AppFixture, usually logs in, and moves the planner through
 * plannerdriver's open and close. Dialogs are caught either by DialogRecorder, which swaps the
 * planner's day and range dialog hooks for recorders, or by whenModalOpens, which runs a callback
 * while the next modal window is up. The fixture gathers every message box shown, so tests check
 * both its text and its kind.
 */
#include "support/AppFixture.h"
#include "support/Files.h"
#include "support/PlannerDriver.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "core/env/WholeFileWrite.h"
#include "core/planner/PlannerYear.h"
#include "planner/MenuCamere.h"
#include "planner/Planning.h"
#include "ui_Guida.h"
#include "ui_MenuCamere.h"
#include "ui_Planning.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using plannerdriver::clickDay;
using plannerdriver::fieldAt;

namespace {

// Shortcut to the global planner's generated form, so tests can reach its controls through their
// form names.
Ui::TfrmPlanning *ui()
{
    return frmPlanning->ui();
}

// The defaults are the plate and year that plannerdriver::open shows when it is called without
// arguments; the first-showing test checks that the file at this path appears.
QString yearFile(const QString &plate = QStringLiteral("AB12345"),
                 const QString &year = QStringLiteral("2025"))
{
    return planner::YearFilePath(plate, year);
}

// Builds planner::kDays default-constructed, that is empty, strings: the shape YearRecord takes
// and dayTexts returns for a grid with no bookings.
QStringList freeYear()
{
    return QStringList(QList<QString>(planner::kDays));
}

// Records what the day and range dialogs would be preset with.
struct DialogRecorder {
    // Every opening handed to the day dialog hook, in call order; a test expects exactly one per
    // click.
    QList<planner::DayOpening> days;
    QList<planner::RangeOpening> ranges;
    // The lambdas capture this, so the recorder must stay alive while the planner can still call
    // the hooks.
    DialogRecorder()
    {
        TfrmPlanning::setDayDialog(
            [this](TfrmPlanning &, const planner::DayOpening &o) { days << o; });
        TfrmPlanning::setRangeDialog(
            [this](TfrmPlanning &, const planner::RangeOpening &o) { ranges << o; });
    }
    // Resets both hooks to empty functions, so that no later code calls into a recorder that has
    // been destroyed.
    ~DialogRecorder()
    {
        TfrmPlanning::setDayDialog({});
        TfrmPlanning::setRangeDialog({});
    }
};

// The texts of the boxes shown so far.
QStringList texts(AppFixture &app)
{
    QStringList out;
    // Kept in the order the boxes were shown, so a comparison also checks the sequence of
    // warnings.
    for (const auto &e : app.messages().entries)
        out << e.text;
    return out;
}

} // namespace

// Each slot builds a fresh AppFixture, so no test sees the bookings, files or messages of another.
class TestPlanning : public QObject {
    Q_OBJECT
private slots:
    void cellsAreBuiltWithTheirNamesAndPlaces()
    {
        AppFixture app;
        built(frmPlanning);
        QWidget *grid = ui()->panContainer;
        // Each day has a free ("lib") and a booked ("occ") picture, named by prefix, capitalised
        // three-letter month and two-digit day, e.g. libGen_01; 366 means 29 February is always
        // built, whatever the year.
        for (const char *kind : {"lib", "occ"}) {
            const auto pictures = grid->findChildren<QAbstractButton *>(
                QRegularExpression(QStringLiteral("^%1[A-Z][a-z]{2}_\\d\\d$").arg(kind)));
            QCOMPARE(pictures.size(), 366);
        }
        QCOMPARE(
            ui()->panMemGiorni->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^mem")))
                .size(),
            366);
        // Dates that never exist have no control at all, neither picture nor memo label.
        for (const char *missing : {"libFeb_30", "libFeb_31", "occApr_31", "libGiu_31", "occSet_31",
                                    "libNov_31", "memFeb_30"})
            QVERIFY2(!frmPlanning->findChild<QWidget *>(QLatin1String(missing)), missing);
        // The free and booked pictures of a day share one rectangle, so showing one and hiding the
        // other switches the cell; the month title sits at the left of its row, at the same y as
        // the days of that month.
        const struct {
            const char *name;
            QRect place;
        } places[] = {{"libGen_01", {166, 152, 24, 33}}, {"occGen_01", {166, 152, 24, 33}},
                      {"libFeb_29", {894, 192, 24, 33}}, {"libDic_31", {946, 592, 24, 33}},
                      {"occDic_31", {946, 592, 24, 33}}, {"titDic", {24, 592, 136, 33}}};
        for (const auto &p : places) {
            auto *w = grid->findChild<QWidget *>(QLatin1String(p.name));
            QVERIFY2(w, p.name);
            QCOMPARE(w->geometry(), p.place);
        }
        // A fresh grid: every day free, every text empty.
        for (int i = 0; i < planner::kDays; ++i) {
            QVERIFY(!frmPlanning->dayBooked(i));
            QVERIFY(frmPlanning->freePicture(i)->isVisibleTo(grid));
        }
    }

    // key goes to setDay, written is its expected result, stored the memo text afterwards, and
    // spoken the accessible name both pictures must carry.
    void cellWriterKeepsPicturesWithText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("spoken");
        // Leading and trailing blanks are trimmed before the text is stored and spoken.
        QTest::newRow("booked") << "mar_05"
                                << "  Rossi  " << true << "Rossi"
                                << "5 marzo, prenotato: Rossi";
        // A text of blanks only trims to empty, which frees the day rather than booking it.
        QTest::newRow("blanks free") << "mar_05"
                                     << " \t " << true << ""
                                     << "5 marzo, libero";
        QTest::newRow("29 February") << "feb_29"
                                     << "Neri" << true << "Neri"
                                     << "29 febbraio, prenotato: Neri";
        // Keys must be lower-case and name a real slot of the 366; a refused key returns false and
        // touches no cell.
        QTest::newRow("unknown key") << "feb_30"
                                     << "Neri" << false << ""
                                     << "";
        QTest::newRow("capitalised key") << "Mar_05"
                                         << "Neri" << false << ""
                                         << "";
    }
    void cellWriterKeepsPicturesWithText()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, written);
        QFETCH(QString, stored);
        QFETCH(QString, spoken);
        AppFixture app;
        // The planner is hidden: the cells answer all the same.
        QVERIFY(!frmPlanning->isVisible());
        // A booking made before the write under test: if the write is refused, the joined texts
        // must still equal this one text, proving no other cell changed.
        frmPlanning->setDay(QStringLiteral("mar_05"), QStringLiteral("Vecchio"));
        QCOMPARE(frmPlanning->setDay(key, text), written);
        if (!written) {
            QCOMPARE(frmPlanning->dayTexts().join(QString()), QStringLiteral("Vecchio"));
            return;
        }
        // IndexOfKey turns the key into a day index and ControlPart turns that index into the
        // suffix shared by the mem, lib and occ controls.
        const int index = planner::IndexOfKey(key);
        const QString part = planner::ControlPart(index);
        auto *mem = frmPlanning->findChild<QLabel *>(QStringLiteral("mem") + part);
        auto *lib = frmPlanning->findChild<QAbstractButton *>(QStringLiteral("lib") + part);
        auto *occ = frmPlanning->findChild<QAbstractButton *>(QStringLiteral("occ") + part);
        QCOMPARE(mem->text(), stored);
        QCOMPARE(frmPlanning->dayBooked(index), !stored.isEmpty());
        // Exactly one of the two pictures is hidden at any time: occ shows when the memo holds
        // text, lib when it is empty.
        QCOMPARE(occ->isHidden(), stored.isEmpty());
        QCOMPARE(lib->isHidden(), !stored.isEmpty());
        QCOMPARE(lib->accessibleName(), spoken);
        QCOMPARE(occ->accessibleName(), spoken);
        QCOMPARE(occ->accessibleDescription(),
                 QStringLiteral("Fai clic sul numero del giorno per inserire o cancellare una "
                                "prenotazione."));
    }

    void firstShowingCreatesTheFileAndCloseWritesTheRecord()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        QVERIFY(frmPlanning->isVisible());
        QCOMPARE(ui()->lblPosizione->text(), QStringLiteral("1"));
        QCOMPARE(ui()->txtVeicolo->text(), QStringLiteral("Scooter"));
        QCOMPARE(ui()->txtTarga->text(), QStringLiteral("AB12345"));
        QVERIFY(QFile::exists(yearFile()));
        // The first showing creates the file but leaves it empty; the record is written only on
        // close.
        QCOMPARE(readAll(yearFile()), QByteArray());

        plannerdriver::close();
        QVERIFY(!frmPlanning->isVisible());
        QVERIFY(frmAvvio->isVisible());
        const QByteArray file = readAll(yearFile());
        // One record is 184 bytes of vehicle fields plus 366 day slots of 51 bytes: 184 + 51 × 366
        // = 18850. Text fields are stored as one length byte followed by the text, so the type at
        // 0, the model at 102 and the plate at 153 read as length-prefixed strings.
        QCOMPARE(file.size(), 18850);
        QCOMPARE(fieldAt(file, 0), QByteArray("\x07Scooter"));
        QCOMPARE(fieldAt(file, 102), QByteArray("\x0BLiberty 125"));
        QCOMPARE(fieldAt(file, 153), QByteArray("\x07"
                                                "AB12345"));
        // A zero length byte at the start of each day slot marks the day as free.
        for (int i = 0; i < planner::kDays; ++i)
            QCOMPARE(file.at(184 + 51 * i), char(0));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void yearFileRoundTrip()
    {
        AppFixture app;
        app.login();
        QStringList days = freeYear();
        days[planner::kFebruary29] = QStringLiteral(" Neri ");
        days[0] = QStringLiteral("Rossi");
        // A second record's worth of bytes after the first: the save must rewrite only the first
        // record and keep whatever follows.
        const QByteArray later(18850, 'L');
        writeAll(yearFile(), planner::YearRecord(planner::Vehicle{}, days) + later);
        // Offset 3193 = 184 + 51 × 59, the slot of 29 February (31 January days plus 28 more,
        // counted from zero); its length byte of 4 shows YearRecord stores the trimmed text.
        QCOMPARE(readAll(yearFile()).at(3193), char(4));

        plannerdriver::open();
        QVERIFY(ui()->panContainer->findChild<QWidget *>(QStringLiteral("occFeb_29"))->isVisible());
        QVERIFY(
            !ui()->panContainer->findChild<QWidget *>(QStringLiteral("libFeb_29"))->isVisible());
        QCOMPARE(frmPlanning->dayText(planner::kFebruary29), QStringLiteral("Neri"));
        // An empty text frees 1 January, so its slot must come back with a zero length byte.
        frmPlanning->setDay(QStringLiteral("gen_01"), QString());
        frmPlanning->setDay(QStringLiteral("dic_31"), QStringLiteral("Verdi"));
        plannerdriver::close();

        const QByteArray file = readAll(yearFile());
        QCOMPARE(file.size(), 37700);
        QCOMPARE(fieldAt(file, 3193), QByteArray("\x04Neri"));
        QCOMPARE(fieldAt(file, 184), QByteArray(1, '\0'));
        // Index 365 is 31 December in the 366-slot layout, whatever the year.
        QCOMPARE(fieldAt(file, 184 + 51 * 365), QByteArray("\x05Verdi"));
        // The file doubles to 37700 bytes only because the trailing record is kept byte for byte.
        QCOMPARE(file.mid(18850), later);
    }

    // A year file shared through a link (here a relative one into another folder): the
    // booking lands in the shared file, and the link stays a link.
    void aLinkedYearFileGetsTheBookings()
    {
        AppFixture app;
        app.login();
        QVERIFY(QDir(app.folder()).mkdir(QStringLiteral("condivisi")));
        const QString shared = app.file(QStringLiteral("condivisi/AB12345_2025.pln"));
        writeAll(shared, planner::YearRecord(planner::Vehicle{}, freeYear()));
        const QString target = QStringLiteral("condivisi/AB12345_2025.pln");
        // QFile::link stores the relative target as given, making the year file a symbolic link
        // into the shared folder.
        QVERIFY(QFile::link(target, yearFile()));

        plannerdriver::open();
        frmPlanning->setDay(QStringLiteral("mar_07"), QStringLiteral("Rossi Mario"));
        plannerdriver::close();

        QVERIFY(app.messages().entries.isEmpty());
        QVERIFY(QFileInfo(yearFile()).isSymLink());
        // symLinkTarget resolves the relative target, so an unchanged link points at the shared
        // file's absolute path.
        QCOMPARE(QFile::symLinkTarget(yearFile()), QFileInfo(shared).absoluteFilePath());
        // IndexOf takes month and day, so (3, 7) is 7 March, the day booked through the link.
        QCOMPARE(planner::LoadYear(shared).days.at(planner::IndexOf(3, 7)),
                 QStringLiteral("Rossi Mario"));
        // The save goes through a temporary file; none matching its name pattern may remain in the
        // folder afterwards.
        QCOMPARE(
            QDir(app.folder()).entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    void everyShowingStartsFromAnEmptyGrid()
    {
        AppFixture app;
        app.login();
        QStringList days = freeYear();
        // Index 10 is 11 January.
        days[10] = QStringLiteral("Rossi");
        writeAll(yearFile(), planner::YearRecord(planner::Vehicle{}, days));
        plannerdriver::open();
        QVERIFY(frmPlanning->dayBooked(10));
        plannerdriver::close();
        // Another vehicle: nothing of the first survives.
        plannerdriver::open(QStringLiteral("2025"), QStringLiteral("ZZ999"),
                            QStringLiteral("Honda"), QStringLiteral("SH"));
        // The grid of the second vehicle must be all free: every showing reloads every cell,
        // instead of overlaying the new file on the old texts.
        QCOMPARE(frmPlanning->dayTexts(), freeYear());
        QCOMPARE(ui()->txtMarca->text(), QStringLiteral("Honda"));
        plannerdriver::close();
        // Closing the second vehicle writes only its own file; the first vehicle's booking is
        // still on disk.
        QCOMPARE(planner::LoadYear(yearFile()).days.at(10), QStringLiteral("Rossi"));
    }

    void failuresAreToldAndLoseNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        // showsBooking says whether the day booked in the prepared file appears on the grid after
        // the showing; warnAtClose adds the access error as a second message on close.
        QTest::addColumn<QString>("atShow"); // the warning of the showing, if any
        QTest::addColumn<bool>("warnAtClose");
        QTest::addColumn<bool>("showsBooking");
        const QString access = CardController::AccessErrorText();
        const QString damaged =
            QStringLiteral("Attenzione: il file delle prenotazioni del veicolo per l'anno "
                           "selezionato è danneggiato e non può essere letto.\n\r\n\rIl file "
                           "non verrà modificato: le prenotazioni inserite ora non saranno "
                           "salvate.");
        // Read-only folder: the file cannot be created, so the showing is silent and the close
        // warns. Read-only file: it loads, but the save fails. Unreadable file, a directory in its
        // place or a truncated record: the showing warns and the close stays silent, since the
        // file is left untouched.
        QTest::newRow("read-only folder") << "folder" << QString() << true << false;
        QTest::newRow("read-only file") << "read-only" << QString() << true << true;
        QTest::newRow("unreadable file") << "unreadable" << access << false << false;
        QTest::newRow("folder in its place") << "directory" << access << false << false;
        QTest::newRow("file cut short") << "cut" << damaged << false << false;
    }
    void failuresAreToldAndLoseNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, atShow);
        QFETCH(bool, warnAtClose);
        QFETCH(bool, showsBooking);
        AppFixture app;
        app.login();
        QStringList days = freeYear();
        days[5] = QStringLiteral("Rossi");
        QByteArray before = planner::YearRecord(planner::Vehicle{}, days);
        const QString path = yearFile();
        if (fixture == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(path));
        } else if (fixture == QLatin1String("cut")) {
            // Day 5 stands whole in what is left.
            before.truncate(1000);
            writeAll(path, before);
        } else if (fixture != QLatin1String("folder")) {
            writeAll(path, before);
            // Read-only keeps only the owner's read right; unreadable keeps only the owner's write
            // right.
            QFile::setPermissions(path, fixture == QLatin1String("read-only")
                                            ? QFileDevice::ReadOwner
                                            : QFileDevice::WriteOwner);
        }
        // Saved so the folder's rights can be restored before the checks, and so the fixture can
        // clean up after the test.
        QFile::Permissions folderRights = QFile::permissions(app.folder());
        if (fixture == QLatin1String("folder"))
            QFile::setPermissions(app.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        plannerdriver::open();
        QStringList expected;
        if (!atShow.isEmpty())
            expected << atShow;
        // Up to this point only the showing's warning, if any, has appeared.
        QCOMPARE(texts(app), expected);
        QCOMPARE(frmPlanning->dayBooked(5), showsBooking);
        // A booking made after the failure; the file must not receive it in any case.
        frmPlanning->setDay(QStringLiteral("gen_02"), QStringLiteral("Nuovo"));
        plannerdriver::close();
        if (warnAtClose)
            expected << CardController::AccessErrorText();
        QCOMPARE(texts(app), expected);
        for (const auto &e : app.messages().entries)
            QCOMPARE(e.kind, MessageKind::Warning);
        // OK on the close's warning leaves the planner.
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmPlanning->isVisible());

        QFile::setPermissions(app.folder(), folderRights);
        if (fixture == QLatin1String("folder")) {
            // With the folder locked, no file could be created at any point.
            QVERIFY(!QFile::exists(path));
        } else if (fixture == QLatin1String("directory")) {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            // Restores the rights so the bytes can be read back and compared with what was written
            // before the showing.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(readAll(path), before);
        }
        // No temporary file is left behind.
        QCOMPARE(
            QDir(app.folder()).entryList({fs::temporaryNameFilter()}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    // The bookings made since the showing live only in the cells: Annulla on the failed save's
    // warning keeps the planner open with them, and the next close saves them.
    void annullaAfterAFailedSaveKeepsTheBookings()
    {
        AppFixture app;
        app.login();
        const QFile::Permissions folderRights = QFile::permissions(app.folder());
        // The locked folder makes the save on close fail.
        QFile::setPermissions(app.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        plannerdriver::open();
        // Hidden so the test can tell whether the close went back to the launcher.
        frmAvvio->hide(); // as the launcher's tile leaves it
        frmPlanning->setDay(QStringLiteral("gen_10"), QStringLiteral("Verdi Anna"));
        // Queues the answer to the next warning; false stands for Annulla, which keeps the planner
        // open.
        app.messages().warningAnswers << false;
        plannerdriver::close();
        QCOMPARE(texts(app), QStringList{CardController::AccessErrorText()});
        QVERIFY(frmPlanning->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        // Index 9 is 10 January, the day booked before the failed save; it is still in the cell.
        QVERIFY(frmPlanning->dayBooked(9));

        QFile::setPermissions(app.folder(), folderRights);
        // Rights restored: the second close saves the cells and leaves without any new message.
        plannerdriver::close();
        QCOMPARE(texts(app).size(), 1);
        QVERIFY(frmAvvio->isVisible());
        QCOMPARE(planner::LoadYear(yearFile()).days.at(9), QStringLiteral("Verdi Anna"));
    }

    // heading joins the day, the month name and the planner's year; text is the cell content the
    // dialog is preset with, empty for a free day.
    void dayClickHandsItsDayToTheDialog_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::newRow("free 5 March") << "2025"
                                      << "mar_05"
                                      << ""
                                      << "Prenotazione del 5 marzo 2025"
                                      << "";
        QTest::newRow("booked 1 October") << "2025"
                                          << "ott_01"
                                          << "Rossi 333"
                                          << "Prenotazione del 1 ottobre 2025"
                                          << "Rossi 333";
        QTest::newRow("9 November") << "2026"
                                    << "nov_09"
                                    << ""
                                    << "Prenotazione del 9 novembre 2026"
                                    << "";
        QTest::newRow("29 February 2024") << "2024"
                                          << "feb_29"
                                          << "Neri"
                                          << "Prenotazione del 29 febbraio 2024"
                                          << "Neri";
        QTest::newRow("31 December") << "2025"
                                     << "dic_31"
                                     << ""
                                     << "Prenotazione del 31 dicembre 2025"
                                     << "";
    }
    void dayClickHandsItsDayToTheDialog()
    {
        QFETCH(QString, year);
        QFETCH(QString, key);
        QFETCH(QString, cell);
        AppFixture app;
        app.login();
        // The year only changes the heading; the key and cell map onto the same 366 slots.
        plannerdriver::open(year);
        // Installed after the showing and before the click, so only the click's opening is
        // recorded.
        DialogRecorder dialogs;
        frmPlanning->setDay(key, cell);
        clickDay(planner::IndexOfKey(key));
        QCOMPARE(dialogs.days.size(), 1);
        QCOMPARE(dialogs.days[0].key, key);
        // QTEST compares against the data column with the given name.
        QTEST(dialogs.days[0].heading, "heading");
        // The vehicle is the default make and model the driver opens with, joined by a space.
        QCOMPARE(dialogs.days[0].vehicle, QStringLiteral("Piaggio Liberty 125"));
        QTEST(dialogs.days[0].text, "text");
        QVERIFY(app.messages().entries.isEmpty());
    }

    void february29OfACommonYearIsRefused()
    {
        AppFixture app;
        app.login();
        plannerdriver::open(QStringLiteral("2025"));
        DialogRecorder dialogs;
        // The index overload of setDay writes the 29 February cell even in a common year.
        frmPlanning->setDay(planner::kFebruary29, QStringLiteral("Neri"));
        // Clicking the booked picture of an impossible date shows a warning instead of the day
        // dialog.
        for (QAbstractButton *picture : {frmPlanning->bookedPicture(planner::kFebruary29)}) {
            QTest::mouseClick(picture, Qt::LeftButton);
        }
        QCOMPARE(dialogs.days.size(), 0);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Attenzione: la data 29/02/2025 non esiste.\n\r\n\rPer poter "
                                "effettuare la prenotazione è necessario indicare una data "
                                "valida."));
        // The refusal leaves the cell's text as it was.
        QCOMPARE(frmPlanning->dayText(planner::kFebruary29), QStringLiteral("Neri"));
    }

    void rangeButtonPresetsTheRangeDialog()
    {
        AppFixture app;
        app.login();
        // An empty make and a model only: the range dialog's vehicle is make and model joined by a
        // space, which leaves the leading blank checked below.
        plannerdriver::open(QStringLiteral("2025"), QStringLiteral("AB12345"), QString(),
                            QStringLiteral("GTS"));
        DialogRecorder dialogs;
        QTest::mouseClick(ui()->cmdIntervallo, Qt::LeftButton);
        QCOMPARE(dialogs.ranges.size(), 1);
        // Both the start and the end year are preset to the planner's year.
        QCOMPARE(dialogs.ranges[0].startYear, QStringLiteral("2025"));
        QCOMPARE(dialogs.ranges[0].endYear, QStringLiteral("2025"));
        QCOMPARE(dialogs.ranges[0].vehicle, QStringLiteral(" GTS"));
    }

    void helpTellsThePlanner()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        QString title, text;
        // The guide is modal and the click returns only after it closes, so its title and text are
        // captured inside the callback.
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            text = g->helpText();
        });
        QTest::mouseClick(ui()->cmdGuida, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("App Planner Noleggi"));
        // Paragraphs are separated by an empty CRLF line, and there must be seven of them.
        QCOMPARE(text.split(QStringLiteral("\r\n\r\n")).size(), 7);
        QVERIFY(text.startsWith(QStringLiteral("L'app Planner Noleggi mette a disposizione")));
    }

    void toolbarHintsAndNames_data()
    {
        // Each control's accessible description doubles as the hint the info panel shows while the
        // mouse is over it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("range") << "cmdIntervallo"
                               << "Intervallo"
                               << "Prenota intervallo di tempo.";
        QTest::newRow("list") << "cmdRiepilogo"
                              << "Riepilogo"
                              << "Visualizza il riepilogo delle prenotazioni registrate.";
        QTest::newRow("preview") << "cmdAnteprima"
                                 << "Anteprima"
                                 << "Visualizza l'anteprima di stampa del planning corrente.";
        QTest::newRow("print") << "cmdStampa"
                               << "Stampa"
                               << "Stampa il planning corrente.";
        QTest::newRow("help") << "cmdGuida"
                              << "Guida"
                              << "Visualizza la guida in linea.";
        QTest::newRow("exit") << "cmdEsci"
                              << "Esci"
                              << "Esci da questa schermata di lavoro.";
        QTest::newRow("day") << "libMar_05"
                             << "5 marzo, libero"
                             << "Fai clic sul numero del giorno per inserire o cancellare una "
                                "prenotazione.";
    }
    void toolbarHintsAndNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, hint);
        AppFixture app;
        app.login();
        plannerdriver::open();
        // The whole layout on the (small) offscreen screen, so the mouse reaches every control.
        frmPlanning->setWindowState(Qt::WindowNoState);
        frmPlanning->resize(1016, 713);
        QApplication::processEvents();
        auto *w = frmPlanning->findChild<QWidget *>(control);
        QVERIFY(w);
        QCOMPARE(w->accessibleName(), name);
        QCOMPARE(w->accessibleDescription(), hint);
        QTest::mouseMove(w);
        QCOMPARE(ui()->panInfo->text(), hint);
        // A point with no hint of its own clears the panel, so the text is not left over from the
        // last control.
        QTest::mouseMove(ui()->shpSezione01, QPoint(3, 3));
        QCOMPARE(ui()->panInfo->text(), QString());
    }

    void layoutStaysCentredAndUnscaled()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        QVERIFY(frmPlanning->windowState() & Qt::WindowMaximized);
        // At the smallest size and at a larger one, the container keeps its size of 995 × 692 and
        // stays centred; the one-pixel slack covers the integer halving of odd widths.
        for (const QSize size : {QSize(1016, 713), QSize(1400, 900)}) {
            frmPlanning->setWindowState(Qt::WindowNoState);
            frmPlanning->resize(size);
            QApplication::processEvents();
            QCOMPARE(ui()->panContainer->size(), QSize(995, 692));
            const QPoint centre = ui()->panContainer->geometry().center();
            QVERIFY(qAbs(centre.x() - frmPlanning->width() / 2) <= 1);
            QVERIFY(qAbs(centre.y() - frmPlanning->height() / 2) <= 1);
        }
        // The vehicle fields show data only and cannot be edited.
        for (QLineEdit *e : {ui()->txtVeicolo, ui()->txtMarca, ui()->txtModello, ui()->txtTarga})
            QVERIFY(e->isReadOnly());
        QCOMPARE(ui()->txtTarga->accessibleName(), QStringLiteral("Targa"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_MAIN(TestPlanning)
#include "tst_planning.moc"
