/*
 * Tests the summary of booked days opened from the planner's toolbar: lines in calendar order with
 * a fixed-width date column, the window's size, position, focus and layout, a case-insensitive
 * find that wraps and restarts with each opening, the message on an empty list, and printing with
 * the vehicle and year in the title. The list is modal, so withList clicks the toolbar button and
 * runs the checks inside a whenModalOpens callback while the window is up. bookSample books five
 * days from the planner's cells without saving, which is what the list reads from.
 */
#include "support/AppFixture.h"
#include "support/Lists.h"
#include "support/PlannerDriver.h"

#include "common/Globals.h"
#include "common/services/Printing.h"
#include "core/report/Document.h"
#include "planner/Planning.h"
#include "planner/RiepPrenotazioni.h"
#include "ui_Planning.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// The booked-days list opened from the planner's toolbar; `use` runs while it is open.
void withList(const std::function<void(TfrmRiepPrenotazioni *)> &use)
{
    // Set only by the callback, so the check fails if the click opened no summary window at all.
    bool opened = false;
    whenModalOpens([&](QWidget *w) {
        auto *list = qobject_cast<TfrmRiepPrenotazioni *>(w);
        QVERIFY(list);
        opened = true;
        use(list);
    });
    QTest::mouseClick(frmPlanning->ui()->cmdRiepilogo, Qt::LeftButton);
    QVERIFY(opened);
}

void bookSample()
{
    // Surrounding blanks are trimmed, so the line shows the bare name.
    frmPlanning->setDay(QStringLiteral("gen_01"), QStringLiteral("  Rossi  "));
    for (const char *key : {"mar_03", "mar_04", "mar_05"})
        frmPlanning->setDay(QLatin1String(key), QStringLiteral("Bianchi"));
    frmPlanning->setDay(QStringLiteral("dic_31"), QStringLiteral("Verdi"));
}

} // namespace

class TestRiepPrenotazioni : public QObject {
    Q_OBJECT
private slots:
    void listsBookedDaysInCalendarOrder()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        bookSample();
        // Unsaved and in a common year, 29 February is listed as the planner holds it.
        frmPlanning->setDay(QStringLiteral("feb_29"), QStringLiteral("Neri"));
        QStringList shown;
        withList([&](TfrmRiepPrenotazioni *w) {
            shown = listdriver::lines(w);
            QCOMPARE(w->windowTitle(), QStringLiteral(" Riepilogo prenotazioni veicolo"));
            QCOMPARE(w->size(), QSize(862, 560));
            // In the middle of the screen, not of the planner that opened it (within the frame
            // the test screen, narrower than the window, adds).
            const QPoint off = w->frameGeometry().center() -
                               QGuiApplication::primaryScreen()->availableGeometry().center();
            QVERIFY2(
                qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4,
                qPrintable(QStringLiteral("%1, %2 from the middle").arg(off.x()).arg(off.y())));
            // The focus the window gives when it becomes active, whenever that happens.
            QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->txtTrova()));
            // No line is chosen yet.
            QCOMPARE(listdriver::selectedRow(w), -1);
            // The title banner and the instruction banner above the find box, the list on its
            // ground reaching down to the buttons, as the window is drawn.
            auto *logo = w->findChild<QLabel *>(QStringLiteral("imgLogo"));
            auto *istruzioni = w->findChild<QLabel *>(QStringLiteral("icoIstruzioni01"));
            QVERIFY(logo && logo->isVisible() && !logo->pixmap().isNull());
            QVERIFY(istruzioni && istruzioni->isVisible());
            QCOMPARE(logo->geometry(), QRect(8, 8, 817, 53));
            QCOMPARE(istruzioni->geometry(), QRect(8, 66, 645, 31));
            QCOMPARE(w->txtTrova()->geometry(), QRect(112, 122, 593, 22));
            QCOMPARE(w->btnTrova()->geometry(), QRect(710, 117, 105, 30));
            QCOMPARE(w->lstRecords()->geometry(), QRect(16, 176, 801, 297));
            QCOMPARE(w->btnChiudi()->geometry(), QRect(8, 488, 150, 30));
            QCOMPARE(w->btnStampa()->geometry(), QRect(675, 488, 150, 30));
            for (const char *ground : {"shpLente", "shpSfondo", "shpLista"})
                QVERIFY2(w->panContainer()->findChild<QWidget *>(QLatin1String(ground)), ground);
        });
        // The date is padded to 15 characters so names line up: "01 gennaio" is 10 characters plus
        // 5 blanks, "29 febbraio" 11 plus 4.
        QCOMPARE(shown, (QStringList{"01 gennaio     Rossi", "29 febbraio    Neri",
                                     "03 marzo       Bianchi", "04 marzo       Bianchi",
                                     "05 marzo       Bianchi", "31 dicembre    Verdi"}));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void findGoesRoundAndStartsAfreshEachOpening()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        bookSample();
        QList<int> rows;
        withList([&](TfrmRiepPrenotazioni *w) {
            // Four finds over three matching lines (rows 1 to 3, row 0 being 1 January): the
            // fourth wraps back to row 1; the lower-case text shows the match ignores case.
            for (int i = 0; i < 4; ++i)
                rows << listdriver::findNext(w, QStringLiteral("bianchi"));
        });
        QCOMPARE(rows, (QList<int>{1, 2, 3, 1}));
        // The next opening seeks the same text from the first line again.
        int first = -1;
        // A new opening starts the search from the top again instead of going on from the last
        // match.
        withList([&](TfrmRiepPrenotazioni *w) {
            first = listdriver::findNext(w, QStringLiteral("bianchi"));
        });
        QCOMPARE(first, 1);
    }

    void emptyListFindsNothing()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        int lines = -1;
        withList([&](TfrmRiepPrenotazioni *w) {
            lines = listdriver::rowCount(w);
            // With no lines the find shows a plain message instead of searching.
            listdriver::findNext(w, QStringLiteral("x"));
        });
        QCOMPARE(lines, 0);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    }

    void printsTheListWithTheVehicleAndYear_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QString>("title");
        // The title is the fixed text, make, a space, model, " anno " and the year; with no make
        // and no model, three blanks are left between the words.
        QTest::newRow("vehicle") << "Piaggio"
                                 << "Liberty 125"
                                 << "Riepilogo prenotazioni veicolo Piaggio Liberty 125 anno 2025";
        QTest::newRow("no make or model") << ""
                                          << ""
                                          << "Riepilogo prenotazioni veicolo   anno 2025";
    }
    void printsTheListWithTheVehicleAndYear()
    {
        QFETCH(QString, marca);
        QFETCH(QString, modello);
        QFETCH(QString, title);
        AppFixture app;
        app.login();
        plannerdriver::open(QStringLiteral("2025"), QStringLiteral("AB12345"), marca, modello);
        bookSample();
        withList([](TfrmRiepPrenotazioni *w) { listdriver::click(w->btnStampa()); });
        // Stampa prints directly, with no preview.
        QCOMPARE(app.prints().printed.size(), 1);
        QCOMPARE(app.prints().previewed.size(), 0);
        const report::Document &doc = app.prints().printed[0];
        QCOMPARE(doc.find(QStringLiteral("txtTitolo"))->text, title);
        // The fifth line is 31 December: one January booking and three March bookings come before
        // it; value returns an empty string if there is no such line.
        QCOMPARE(doc.find(QStringLiteral("txtRiepilogo"))->lines.value(4),
                 QStringLiteral("31 dicembre    Verdi"));
    }

    void failedPrintIsTold()
    {
        AppFixture app;
        app.login();
        plannerdriver::open();
        // The fixture's printing service fails the next print, which must turn into the print
        // failure warning.
        app.prints().failPrint = true;
        withList([](TfrmRiepPrenotazioni *w) { listdriver::click(w->btnStampa()); });
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, printing::PrintFailed());
    }
};

QTEST_MAIN(TestRiepPrenotazioni)
#include "tst_riepprenotazioni.moc"
