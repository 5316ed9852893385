/*
 * Drives the vehicle slideshow through the launcher and checks its cycle. Each step, whether from
 * the hidden next button or from the timer, reads the vehicle archive, moves the position label
 * and shows that vehicle's photo when one exists. The helpers build an archive and give each
 * vehicle a photo of a different size, so the size of the shown picture tells which file is on
 * screen. Every test starts from a fresh AppFixture, opens the show from the launcher, steps it,
 * and then checks the position, the picture, the timer and any message box.
 */
#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "common/Card.h"
#include "common/Globals.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "fleet/Slideshow_Automezzi.h"
#include "ui_Avvio.h"
#include "ui_Slideshow_Automezzi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Size of the picture shown before any step, and while the current vehicle has no photo file, as
// the tests compare it.
const QSize kStartPicture(703, 448);

QTimer *timer()
{
    return frmSlideshow_Automezzi->timer();
}

QString position()
{
    // The position label is the show's only record of where it stands, so tests read it and also
    // write it to set the next starting point.
    return frmSlideshow_Automezzi->ui()->lblPosizione->text();
}

QSize shown()
{
    return frmSlideshow_Automezzi->photo().size();
}

// One step, as the timer runs it: the hidden next button.
void step()
{
    frmSlideshow_Automezzi->ui()->cmdAvanti->click();
}

// Appends count vehicles, opening the existing archive or creating it, so a second call adds to
// the records already there; plates run TG1 to TGcount on each call, so repeated calls can share a
// plate.
void addVehicles(AppFixture &app, int count)
{
    records::ArchiveFile f(app.file(QStringLiteral("Parco_Veicoli.pro")), records::TRecVeicolo());
    f.openOrCreate();
    for (int i = 1; i <= count; ++i) {
        records::Record r(records::TRecVeicolo());
        r.set(u"Tipo", QStringLiteral("Scooter"));
        r.set(u"Targa", QStringLiteral("TG%1").arg(i));
        f.append(r);
    }
    f.close();
}

// Vehicle n's photo: a picture whose size tells it apart.
QSize addPhoto(AppFixture &app, int n)
{
    // A fresh fixture may lack the photo folder, so mkpath creates it; mkpath also succeeds when
    // the folder exists.
    QDir().mkpath(app.file(QStringLiteral("Autoparco")));
    // Width and height grow with n (vehicle 1 gets 20 x 10, vehicle 2 gets 40 x 20), so comparing
    // the shown size identifies the file.
    const QSize size(20 * n, 10 * n);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    img.save(app.file(QStringLiteral("Autoparco/Scheda_Veicolo_%1.jpg").arg(n)));
    return size;
}

void openShow(AppFixture &app)
{
    app.login();
    // Opening goes through the launcher's picture and must swap the windows: the show becomes
    // visible and the launcher is hidden.
    QTest::mouseClick(frmAvvio->ui()->imgApp03, Qt::LeftButton);
    QVERIFY(frmSlideshow_Automezzi->isVisible());
    QVERIFY(!frmAvvio->isVisible());
}

} // namespace

class TestSlideshow : public QObject {
    Q_OBJECT
private slots:
    void cyclesThroughTheFleet()
    {
        AppFixture app;
        addVehicles(app, 3);
        const QSize photo1 = addPhoto(app, 1);
        const QSize photo2 = addPhoto(app, 2); // vehicle 3 has no photo
        openShow(app);
        QCOMPARE(frmSlideshow_Automezzi->windowTitle(),
                 QStringLiteral(" Velarion - Slide Show Veicoli"));
        // Before any step the timer already runs at 6 s, no position is set, and the photo area
        // fills the screen less 60 x 90 pixels.
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 6000);
        QCOMPARE(position(), QString());
        QCOMPARE(shown(), kStartPicture);
        QCOMPARE(frmSlideshow_Automezzi->ui()->imgFoto->size(),
                 frmSlideshow_Automezzi->screen()->size() - QSize(60, 90));

        // With three vehicles the label runs 1, 2, 3, then 0 for one extra period, then wraps to
        // 1; vehicle 3 has no file, so the start picture shows at 3 and is still there at 0.
        const QStringList positions{"1", "2", "3", "0", "1"};
        // The last photo stays for a second period before the cycle starts again.
        const QList<QSize> photos{photo1, photo2, kStartPicture, kStartPicture, photo1};
        for (int i = 0; i < positions.size(); ++i) {
            step();
            QCOMPARE(position(), positions[i]);
            QCOMPARE(shown(), photos[i]);
            QVERIFY(timer()->isActive());
        }
        // A whole cycle, including the missing photo, raises no message box.
        QVERIFY(app.messages().entries.isEmpty());
    }

    void vehiclesAddedMeanwhileJoinTheCycle()
    {
        AppFixture app;
        addVehicles(app, 1);
        openShow(app);
        step();
        QCOMPARE(position(), QStringLiteral("1"));
        // The archive is read again on each step, so a record appended while the show runs is
        // reached at the next position.
        addVehicles(app, 1);
        step();
        QCOMPARE(position(), QStringLiteral("2"));
    }

    void emptyArchiveReturnsToTheLauncher()
    {
        AppFixture app;
        openShow(app);
        bool timerStoppedDuringBox = false;
        // The hook runs while the box is still up, so it captures the timer's state at that moment
        // rather than after the box closes.
        app.messages().onShow = [&](const MessageRecorder::Entry &) {
            timerStoppedDuringBox = !timer()->isActive();
        };
        step();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Information);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("L'archivio non contiene nessuna scheda."));
        QVERIFY(timerStoppedDuringBox);
        QVERIFY(!timer()->isActive());
        QVERIFY(!frmSlideshow_Automezzi->isVisible());
        QVERIFY(frmAvvio->isVisible());
        QCOMPARE(position(), QString());
        // The step opened the archive, which creates it empty.
        QCOMPARE(QFileInfo(app.file(QStringLiteral("Parco_Veicoli.pro"))).size(), 0);
    }

    // An archive that cannot be opened: the error is shown once, with the clock stopped, and
    // the show goes on trying.
    void accessErrorPausesTheTimer()
    {
        AppFixture app;
        // A directory sitting at the archive's path makes opening the archive fail.
        QVERIFY(QDir().mkpath(app.file(QStringLiteral("Parco_Veicoli.pro"))));
        openShow(app);
        QList<bool> activeDuringBox;
        app.messages().onShow = [&](const MessageRecorder::Entry &) {
            activeDuringBox << timer()->isActive();
        };
        step();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Error);
        QCOMPARE(app.messages().entries[0].text, CardController::AccessErrorText());
        // A single false entry means the box appeared once with the timer stopped; the later check
        // shows the timer running again.
        QCOMPARE(activeDuringBox, QList<bool>{false});
        QVERIFY(frmSlideshow_Automezzi->isVisible());
        QVERIFY(timer()->isActive());
        QCOMPARE(shown(), kStartPicture);
    }

    // A position beyond the records (the archive was replaced by a shorter one) starts again
    // from the first vehicle instead of staying put for ever.
    void positionBeyondTheEndStartsAgain_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // With three vehicles: 7 goes to 1, 4 (one beyond) goes to 1, 3 goes to 0 (the pause after
        // the last vehicle), and a blank label goes to 1.
        QTest::newRow("beyond") << "7"
                                << "1";
        QTest::newRow("one beyond") << "4"
                                    << "1";
        QTest::newRow("at the end") << "3"
                                    << "0";
        QTest::newRow("blank") << ""
                               << "1";
    }
    void positionBeyondTheEndStartsAgain()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        AppFixture app;
        addVehicles(app, 3);
        openShow(app);
        // Writing the label sets the position that the next step starts from.
        frmSlideshow_Automezzi->ui()->lblPosizione->setText(before);
        step();
        QCOMPARE(position(), after);
        QVERIFY(app.messages().entries.isEmpty());
    }

    void clickClosesAndShowingAgainGoesOn()
    {
        AppFixture app;
        addVehicles(app, 3);
        const QSize photo3 = addPhoto(app, 3);
        openShow(app);
        step();
        step();
        QCOMPARE(position(), QStringLiteral("2"));
        // A click on the photo closes the show, stops the timer and brings back the launcher.
        QTest::mouseClick(frmSlideshow_Automezzi->ui()->imgFoto, Qt::LeftButton);
        QVERIFY(!frmSlideshow_Automezzi->isVisible());
        QVERIFY(!timer()->isActive());
        QVERIFY(frmAvvio->isVisible());

        // Reopening through the launcher's other control keeps the position, so the next step goes
        // on to 3; the picture, though, starts over from the start picture.
        QTest::mouseClick(frmAvvio->ui()->btnApp03, Qt::LeftButton);
        QVERIFY(frmSlideshow_Automezzi->isVisible());
        QVERIFY(timer()->isActive());
        QCOMPARE(shown(), kStartPicture);
        step();
        QCOMPARE(position(), QStringLiteral("3"));
        QCOMPARE(shown(), photo3);
    }

    // The timer's tick is the step.
    void timerRunsTheStep()
    {
        AppFixture app;
        addVehicles(app, 2);
        openShow(app);
        // A 1 ms interval lets QTRY_COMPARE, which polls while processing events, see a real tick
        // make the first step; the timer is stopped once that step is seen.
        timer()->setInterval(1);
        timer()->start();
        QTRY_COMPARE(position(), QStringLiteral("1"));
        timer()->stop();
    }
};

QTEST_MAIN(TestSlideshow)
#include "tst_slideshow.moc"
