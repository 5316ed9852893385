/*
 * Tests printing and previewing the year grid. TfrmStampaPlanning and TfrmAnteprimaPlanning, both
 * TYearGridDialog, render the planner's current cells, even hidden and unsaved, into a report
 * document in which each day memo holds "X" when booked and a blank when free; the printed PDF is
 * checked for page count, size and text. Failures, a cancelled print dialog and the toolbar's
 * openings are covered too: each opening shows a new dialog of the same class, while the window
 * set's instance stays idle. init fixes the clock before every test so the print stamp is known.
 */
#include "support/AppFixture.h"
#include "support/PlannerDriver.h"

#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/services/Printing.h"
#include "core/env/Environment.h"
#include "core/planner/PlannerYear.h"
#include "planner/Planning.h"
#include "planner/StampaPlanning.h"
#include "support/PdfTools.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The year 2024 with 1 January and 29 February booked and 10 March booked then freed again,
// nothing saved, the planner hidden.
void bookAndHide()
{
    plannerdriver::open(QStringLiteral("2024"));
    frmPlanning->setDay(QStringLiteral("gen_01"), QStringLiteral("Rossi"));
    frmPlanning->setDay(QStringLiteral("feb_29"), QStringLiteral("Neri"));
    frmPlanning->setDay(QStringLiteral("mar_10"), QStringLiteral("Bianchi"));
    // Blanks only free 10 March again, so just two days end up booked.
    frmPlanning->setDay(QStringLiteral("mar_10"), QStringLiteral("  "));
    frmPlanning->hide();
}

template <class Dialog>
void pressAction()
{
    // A dialog of its own parented to the planner, so the global instances are never used.
    Dialog d(frmPlanning);
    d.show();
    QTest::mouseClick(d.btnStampa(), Qt::LeftButton);
    // Lets the close settle; the dialog must be hidden once its action has run.
    QApplication::processEvents();
    QVERIFY(!d.isVisible());
}

QStringList marks(const report::Document &doc)
{
    QStringList out;
    for (int i = 0; i < planner::kDays; ++i)
        out << doc.find(planner::GridMemoName(i))->text;
    return out;
}

} // namespace

class TestStampaPlanning : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: the fixed clock is what makes the stamp "05/03/2024 alle ore
    // 14:07:09" predictable.
    void init() { env::FixClock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))); }

    void printsTheGridAsThePlannerShowsIt()
    {
        AppFixture app;
        app.login();
        bookAndHide();
        // The desk prints two copies into a PDF file from the print dialog.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        // Printing goes to a PDF file in a temporary folder, as if chosen in the print dialog,
        // with two copies.
        app.prints().printToFile = pdf;
        app.prints().copies = 2;
        pressAction<TfrmStampaPlanning>();
        QCOMPARE(app.prints().dialogs, 1);
        QCOMPARE(app.prints().printed.size(), 1);
        const report::Document &doc = app.prints().printed[0];
        const QStringList shown = marks(doc);
        QCOMPARE(shown.count(QStringLiteral("X")), 2);
        // 364 = 366 slots minus the two booked days; free days print a single blank.
        QCOMPARE(shown.count(QStringLiteral(" ")), 364);
        QCOMPARE(shown.at(0), QStringLiteral("X"));
        QCOMPARE(shown.at(planner::kFebruary29), QStringLiteral("X"));
        QCOMPARE(doc.find(QStringLiteral("txtModello"))->text,
                 QStringLiteral("Piaggio Liberty 125"));

        // Two copies make two pages with identical text.
        QCOMPARE(pdftools::info(pdf).value(QStringLiteral("Pages")), QStringLiteral("2"));
        QCOMPARE(pdftools::text(pdf, 2), pdftools::text(pdf, 1));
        // 842 × 595 points is A4 in landscape.
        QVERIFY(pdftools::info(pdf)
                    .value(QStringLiteral("Page size"))
                    .startsWith(QStringLiteral("842 x 595")));
        const QString text = pdftools::text(pdf);
        QVERIFY(text.contains(QStringLiteral("PLANNER PRENOTAZIONI ANNO 2024")));
        QVERIFY(text.contains(QStringLiteral("GENNAIO:")));
        QVERIFY(
            text.contains(QStringLiteral("Stampa eseguita in data 05/03/2024 alle ore 14:07:09")));
        QVERIFY(app.messages().entries.isEmpty());
    }

    void previewShowsTheSameGrid()
    {
        AppFixture app;
        app.login();
        bookAndHide();
        pressAction<TfrmAnteprimaPlanning>();
        QCOMPARE(app.prints().previewed.size(), 1);
        QCOMPARE(app.prints().printed.size(), 0);
        QCOMPARE(marks(app.prints().previewed[0]).count(QStringLiteral("X")), 2);
    }

    void failuresAreToldAndTheDialogCloses_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("warning");
        QTest::newRow("print") << false << printing::DocumentPrintFailed();
        QTest::newRow("preview") << true << printing::PreviewFailed();
    }
    void failuresAreToldAndTheDialogCloses()
    {
        QFETCH(bool, preview);
        QFETCH(QString, warning);
        AppFixture app;
        app.login();
        bookAndHide();
        // Both failures are armed, so whichever path runs fails, and the expected warning depends
        // only on the dialog used.
        app.prints().failPrint = app.prints().failPreview = true;
        if (preview)
            pressAction<TfrmAnteprimaPlanning>();
        else
            pressAction<TfrmStampaPlanning>();
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Warning);
        QCOMPARE(app.messages().entries[0].text, warning);
    }

    void cancelledPrintDialogIsSilent()
    {
        AppFixture app;
        app.login();
        bookAndHide();
        // The print dialog is answered with cancel: nothing is printed and no message appears.
        app.prints().answers = {false};
        pressAction<TfrmStampaPlanning>();
        QCOMPARE(app.prints().dialogs, 1);
        QCOMPARE(app.prints().printed.size(), 0);
        QVERIFY(app.messages().entries.isEmpty());
    }

    void toolbarOpensTheTwoDialogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("pictureName");
        QTest::addColumn<QRect>("picturePlace");
        QTest::newRow("print") << "cmdStampa"
                               << " Stampa scheda corrente"
                               << "Stampa" << false << "Stampa documento"
                               << "imgLogo01" << QRect(22, 26, 317, 198);
        QTest::newRow("preview") << "cmdAnteprima"
                                 << " Anteprima di stampa"
                                 << "Mostra anteprima" << true << "Anteprima di stampa"
                                 << "imgLogo02" << QRect(23, 30, 315, 191);
    }
    void toolbarOpensTheTwoDialogs()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, action);
        QFETCH(bool, preview);
        QFETCH(QString, heading);
        QFETCH(QString, pictureName);
        QFETCH(QRect, picturePlace);
        AppFixture app;
        app.login();
        // The window set's instance stays idle: each opening gets a dialog of its own.
        QWidget *idle = preview ? static_cast<QWidget *>(frmAnteprimaPlanning)
                                : static_cast<QWidget *>(frmStampaPlanning);
        QVERIFY(qobject_cast<TYearGridDialog *>(idle));
        plannerdriver::open();
        QString shownCaption, shownAction;
        QRect actionPlace, cancelPlace;
        bool anyDefault = true;
        QString afterCancel;
        const char *shownClass = nullptr;
        whenModalOpens([&](QWidget *w) {
            auto *d = qobject_cast<TYearGridDialog *>(w);
            QVERIFY(d);
            // The modal dialog must be a separate object from the idle instance.
            QVERIFY(d != idle);
            shownClass = d->metaObject()->className();
            shownCaption = d->windowTitle();
            shownAction = d->btnStampa()->text();
            actionPlace = d->btnStampa()->geometry();
            cancelPlace = d->btnAnnulla()->geometry();
            anyDefault = d->btnStampa()->isDefault() || d->btnAnnulla()->isDefault() ||
                         d->btnStampa()->autoDefault() || d->btnAnnulla()->autoDefault();
            // Walks the focus chain from Annulla to the next widget that takes Tab focus.
            QWidget *next = d->btnAnnulla()->nextInFocusChain();
            while (next != d->btnAnnulla() && !(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            afterCancel = next->objectName();
            // The illustration, drawn in its white frame, says what the dialog does.
            auto *frame = d->findChild<QWidget *>(QStringLiteral("shpSfondo"));
            auto *picture = d->findChild<QLabel *>(pictureName);
            QVERIFY(frame && picture);
            QCOMPARE(frame->geometry(), QRect(18, 18, 326, 215));
            QCOMPARE(picture->geometry(), picturePlace);
            QVERIFY(!picture->pixmap().isNull());
            QCOMPARE(picture->accessibleName(), heading);
            QVERIFY(picture->accessibleDescription().contains(action));
        });
        QTest::mouseClick(frmPlanning->findChild<QAbstractButton *>(button), Qt::LeftButton);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownAction, action);
        // The action on the left, Annulla on the right; Tab goes from Annulla to the action;
        // Enter presses neither.
        QCOMPARE(actionPlace, QRect(18, 243, 137, 28));
        QCOMPARE(cancelPlace, QRect(208, 243, 137, 28));
        // No default or auto-default button, so Enter presses neither.
        QVERIFY(!anyDefault);
        QCOMPARE(afterCancel, QStringLiteral("btnStampa"));
        // The new dialog has the same class as the window set's instance for that button.
        QCOMPARE(QString::fromLatin1(shownClass),
                 QString::fromLatin1(idle->metaObject()->className()));
        QVERIFY(!idle->isVisible());
        // The test only opens and checks the dialog; closing it must neither print nor preview.
        QVERIFY(app.prints().printed.isEmpty() && app.prints().previewed.isEmpty());
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because Q_OBJECT is declared in this
// .cpp file.
QTEST_MAIN(TestStampaPlanning)
#include "tst_stampaplanning.moc"
