/*
 * Checks the launcher window and what it opens. The cases cover the help text and its guide links,
 * guide failures that go to the log and not to the desk, the about and splash links, each tile
 * opening its window while the launcher hides, the program icon on every window, and closing
 * ending the run. Most cases build an AppFixture, log in, register a whenModalOpens callback, and
 * only then click, because the click starts the modal run that the callback inspects. Every file
 * or link the program opens is read back from app.shell().targets.
 */
#include "support/AppFixture.h"
#include "support/InstalledLog.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/AppWindow.h"
#include "common/Globals.h"
#include "common/Guida.h"
#include "common/Info.h"
#include "common/LinkLabels.h"
#include "common/Splash.h"
#include "common/services/Shell.h"
#include "core/env/Environment.h"
#include "ui_Avvio.h"
#include "ui_Guida.h"
#include "ui_Info.h"
#include "ui_Splash.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>

class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void helpHasItsSixtyFiveParagraphs()
    {
        AppFixture app;
        app.login();
        QString title, textShown;
        whenModalOpens([&](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            QVERIFY(g);
            title = g->ui()->lblTitolo->text();
            textShown = g->helpText();
            QCOMPARE(g->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
            // The help widget's plain text holds no carriage return, even though helpText()
            // separates its paragraphs with CRLF pairs.
            QCOMPARE(g->ui()->txtGuida->toPlainText().count(u'\r'), 0);
        });
        QTest::mouseClick(frmAvvio->ui()->imgGuida, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Uno sguardo a Velarion"));
        // Splitting on blank CRLF lines gives one part per paragraph. Because the text has no
        // trailing newline, the last part is a real paragraph and not an empty one, so the count
        // is exactly 65.
        const QStringList paragraphs = textShown.split(QStringLiteral("\r\n\r\n"));
        QCOMPARE(paragraphs.size(), 65);
        QVERIFY(paragraphs.first().startsWith(
            QStringLiteral("Velarion è un software rivolto alle aziende operanti")));
        QVERIFY(paragraphs.last().startsWith(
            QStringLiteral("Velarion è quindi lo strumento ideale per le")));
        QVERIFY(!textShown.endsWith(u'\n'));
    }

    void helpLinkOpensTheGuideInTheProgramFolder()
    {
        AppFixture app;
        app.login();
        whenModalOpens([](QWidget *w) {
            auto *g = qobject_cast<TfrmGuida *>(w);
            // A press alone turns the link to its pressed colour, and the release restores the
            // rest colour. Together they make a click, so lnkWeb opens the guide once and imgPDF
            // opens it a second time.
            QTest::mousePress(g->ui()->lnkWeb, Qt::LeftButton);
            QCOMPARE(g->ui()->lnkWeb->palette().color(QPalette::WindowText),
                     forms::linkPressedColour());
            QTest::mouseRelease(g->ui()->lnkWeb, Qt::LeftButton);
            QCOMPARE(g->ui()->lnkWeb->palette().color(QPalette::WindowText),
                     forms::linkRestColour());
            QTest::mouseClick(g->ui()->imgPDF, Qt::LeftButton);
        });
        QTest::mouseClick(frmAvvio->ui()->imgGuida, Qt::LeftButton);
        const QUrl guide = QUrl::fromLocalFile(env::ProgramFile(QStringLiteral("Guida.pdf")));
        QCOMPARE(app.shell().targets, (QList<QUrl>{guide, guide}));
    }

    // A guide the desktop cannot open gives the desk no message, and leaves in the log the file
    // and what the desktop answered.
    void aGuideThatCannotBeOpenedIsLogged()
    {
        AppFixture app;
        app.login();
        // With this answer set, every open the shell is asked for fails with this text, and the
        // case checks that only the log sees it.
        app.shell().answer =
            QStringLiteral("no program is set to open files of type application/pdf");
        QTemporaryDir logFolder;
        const QString log = logFolder.filePath(logging::FileName());
        {
            // The log is installed only for this block, and its lines are read after the block has
            // ended.
            InstalledLog installed(log);
            whenModalOpens([](QWidget *w) {
                QTest::mouseClick(qobject_cast<TfrmGuida *>(w)->ui()->lnkWeb, Qt::LeftButton);
            });
            QTest::mouseClick(frmAvvio->ui()->imgGuida, Qt::LeftButton);
        }
        QCOMPARE(app.shell().targets.size(), 1);
        QVERIFY(app.messages().entries.isEmpty());
        const QStringList lines = InstalledLog::linesOf(log);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(QStringLiteral(": opening ") +
                                   env::ProgramFile(QStringLiteral("Guida.pdf")) +
                                   QStringLiteral(": ") + app.shell().answer),
                 qPrintable(lines[0]));
    }

    // The desktop's own answer for a file the system cannot reach is the system's, given
    // before anything is handed on.
    void theDesktopAnswersWhyAFileCannotBeOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        // "file" is created as a plain file below, so "file/Guida.pdf" fails with ENOTDIR, while
        // the missing "Guida.pdf" fails with ENOENT. The expected answer is the system's own text
        // for that code.
        QTest::newRow("missing") << "Guida.pdf" << ENOENT;
        QTest::newRow("under a file") << "file/Guida.pdf" << ENOTDIR;
    }
    void theDesktopAnswersWhyAFileCannotBeOpened()
    {
        QFETCH(QString, name);
        QFETCH(int, error);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(DesktopShellService().open(QUrl::fromLocalFile(dir.filePath(name))),
                 qt_error_string(error));
    }

    // Where xdg-open is the desktop's opener, a file it finds no program for (no PDF viewer)
    // leaves xdg-open's own answer in the log once it has looked; the desk is told nothing.
    void xdgOpenFindingNoProgramIsLogged()
    {
        QTemporaryDir dir;
        QFile script(dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The fake opener prints its complaint with the file name to standard error and exits with
        // 3. It is put first on PATH so that it runs in place of any real opener.
        script.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\n"
                     "exit 3\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString guide = dir.filePath(QStringLiteral("Guida.pdf"));
        QFile pdf(guide);
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.close();
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
        // The guard restores PATH even when a check above returns early.
        const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });
        const QString log = dir.filePath(logging::FileName());
        InstalledLog installed(log);
        shell::install(nullptr);
        TMisc::Open(guide);
        // The line appears only once the script has run, so the comparison is retried until it
        // does.
        QTRY_COMPARE(InstalledLog::linesOf(log).size(), 1);
        const QString line = InstalledLog::linesOf(log).first();
        // Both %1 markers become the guide's path: one after "opening", and one inside the
        // script's message, which repeats its argument.
        QVERIFY2(line.endsWith(QStringLiteral(": opening %1: xdg-open answered 3: xdg-open: no "
                                              "method available for opening '%1'")
                                   .arg(guide)),
                 qPrintable(line));
    }

    void aboutBoxesAndSiteOpenTheMakersAddresses()
    {
        AppFixture app;
        app.login();
        whenModalOpens([](QWidget *w) {
            auto *info = qobject_cast<TfrmInfo *>(w);
            QVERIFY(info);
            QCOMPARE(info->windowTitle(), QStringLiteral(" Informazioni su Velarion"));
            QTest::mouseClick(info->ui()->lnkWeb, Qt::LeftButton);
        });
        QTest::mouseClick(frmAvvio->ui()->imgInfo, Qt::LeftButton);
        whenModalOpens([](QWidget *w) {
            auto *splash = qobject_cast<TfrmSplash *>(w);
            QVERIFY(splash);
            QTest::mouseClick(splash->ui()->imgWeb, Qt::LeftButton);
        });
        QTest::mouseClick(frmAvvio->ui()->imgSplash, Qt::LeftButton);
        QTest::mouseClick(frmAvvio->ui()->icoSito, Qt::LeftButton);
        // There are three targets: the about box's link gives a mailto address, and the splash
        // picture and the launcher's site icon both open the same site.
        QCOMPARE(app.shell().targets.size(), 3);
        QCOMPARE(app.shell().targets[0].scheme(), QStringLiteral("mailto"));
        QVERIFY(app.shell().targets[0].toString().endsWith(QStringLiteral("example.com")));
        QCOMPARE(app.shell().targets[1].host(), QStringLiteral("www.velarion.example.com"));
        QCOMPARE(app.shell().targets[2], app.shell().targets[1]);
        // The dialogs were freed after their modal run.
        QCOMPARE(frmAvvio->findChildren<QDialog *>().size(), 0);
    }

    void tilesOpenTheirWindowAndHideTheLauncher_data()
    {
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("window");
        // Tile t opens windows[t - 1]; the check compares class names.
        const char *const windows[] = {
            "TfrmClienti",    "TfrmAutoparco",  "TfrmSlideshow_Automezzi", "TfrmMenuScadenze",
            "TfrmTariffario", "TfrmMenuCamere", "TfrmPrenotazioni",        "TfrmMenuContrattiDID"};
        for (int t = 1; t <= 8; ++t)
            QTest::addRow("tile %d", t) << t << QString::fromLatin1(windows[t - 1]);
    }
    void tilesOpenTheirWindowAndHideTheLauncher()
    {
        QFETCH(int, tile);
        QFETCH(QString, window);
        AppFixture app;
        app.login();
        // The tile number becomes two zero-padded digits, so tile 5 gives "imgApp05" and
        // "btnApp05". Tile 1's button is named "btnAoo01" on the form, so it is looked up by that
        // name.
        const QString nn = QStringLiteral("%1").arg(tile, 2, 10, QLatin1Char('0'));
        auto *img = frmAvvio->findChild<QToolButton *>(QStringLiteral("imgApp") + nn);
        auto *btn = frmAvvio->findChild<QToolButton *>(tile == 1 ? QStringLiteral("btnAoo01")
                                                                 : QStringLiteral("btnApp") + nn);
        QVERIFY(img && btn);
        QVERIFY(!img->accessibleName().isEmpty());
        QCOMPARE(btn->accessibleName(), img->accessibleName());
        QWidget *target = TfrmAvvio::tileTarget(tile);
        QVERIFY(target);
        QCOMPARE(QString::fromLatin1(target->metaObject()->className()), window);
        for (QToolButton *control : {img, btn}) {
            // The launcher is shown again before each click, because the previous round's click
            // hid it and closing the target brought it back.
            frmAvvio->show();
            QTest::mouseClick(control, Qt::LeftButton);
            QVERIFY(target->isVisible());
            QVERIFY(!frmAvvio->isVisible());
            target->close();
            QVERIFY(frmAvvio->isVisible());
        }
    }

    void firstTileIsTheCustomerArchive()
    {
        // This case needs no login: the tiles' accessible names are already set once the fixture
        // exists.
        AppFixture app;
        QCOMPARE(frmAvvio->ui()->btnAoo01->accessibleName(), QStringLiteral("Anagrafica Clienti"));
        QCOMPARE(frmAvvio->ui()->btnApp08->accessibleName(), QStringLiteral("Contratti D.I.D."));
    }

    // A window without an icon of its own shows the window manager's generic one: every window
    // of the set, dialogs included, must show the program's.
    void everyWindowShowsTheProgramsIcon()
    {
        AppFixture app;
        // The icons are compared as 32-pixel images. The null check makes sure the resource icon
        // loaded, so an empty image cannot match an empty window icon.
        const QImage expected = QIcon(QStringLiteral(":/img/icona.svg")).pixmap(32).toImage();
        QVERIFY(!expected.isNull());
        for (int i = 1; i <= windowset::count(); ++i) {
            QWidget *w = windowset::at(i);
            QVERIFY(w);
            const QImage shown = w->windowIcon().pixmap(32).toImage();
            QVERIFY2(shown == expected, w->metaObject()->className());
        }
    }

    void closingTheLauncherEndsTheRun()
    {
        AppFixture app;
        app.login();
        // Both closing the launcher and its imgEsci picture must each add exactly one termination
        // request.
        const int before = forms::terminationRequests();
        frmAvvio->close();
        QCOMPARE(forms::terminationRequests(), before + 1);
        QTest::mouseClick(frmAvvio->ui()->imgEsci, Qt::LeftButton);
        QCOMPARE(forms::terminationRequests(), before + 2);
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
