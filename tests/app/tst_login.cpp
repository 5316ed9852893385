/*
 * Drives the login window, the password change window and the launcher through an AppFixture, and
 * checks how the stored password in unins000.dll, in the fixture's folder, is read, compared and
 * rewritten. Each slot builds its own fixture, so every case starts from the login window alone.
 * Helpers type into the edits and press buttons the way a user would. Outcomes are checked on
 * several sides: the single message recorded, the file's bytes, the widgets' text and focus, and,
 * where a log is installed, its lines.
 */
#include "support/AppFixture.h"

#include "app/Avvio.h"
#include "app/WindowSet.h"
#include "common/AppWindow.h"
#include "common/CambiaPassword.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "ui_Avvio.h"
#include "ui_CambiaPassword.h"
#include "ui_Password.h"

#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/InstalledLog.h"
#include "support/Permissions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Expected text, matched exactly, when the stored password cannot be read. The login then keeps
// the typed text in its edit.
const QString kReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. Si "
    "consiglia di reinstallare il software.");
// Expected text when the change window cannot read or write the password file. The change window
// stays open after it.
const QString kChangeError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di modifica della password. Si "
    "consiglia di reinstallare il software.");
// Expected text when the new password and its confirmation differ. Both of those edits are emptied
// and the new one takes focus.
const QString kNotConfirmed = QStringLiteral(
    "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
    "reinserire entrambi i valori.");

// Types the three edits of the password change and presses OK.
void change(const QString &old, const QString &fresh, const QString &confirm)
{
    // Works on the global change window, so openChange must have run first. The click on OK starts
    // the window's checks, and each caller then reads the one message they produce.
    auto *ui = frmCambiaPassword->ui();
    typeText(ui->txtPasswordOld, old);
    typeText(ui->txtPasswordNew, fresh);
    typeText(ui->txtConferma, confirm);
    QTest::mouseClick(ui->cmdOK, Qt::LeftButton);
}

// QVERIFY here returns only from this helper, so a caller keeps running after the failure is
// recorded.
void openChange()
{
    QTest::mouseClick(frmPassword->ui()->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(frmCambiaPassword));
}
} // namespace

// Each private slot is one test case run by QTEST_MAIN. A slot with a _data twin runs once per row
// the twin adds, and reads the row's columns with QFETCH.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // Right after start-up the window set holds the login, the launcher and the change window at
    // positions 1 to 3. Only the login is shown and active, with OK disabled, its edit focused and
    // a logo drawn.
    void startShowsOnlyTheLogin()
    {
        AppFixture app;
        // The casts give both sides of QCOMPARE the same pointer type, which it needs to compare
        // them.
        QCOMPARE(windowset::at(1), static_cast<QWidget *>(frmPassword));
        QCOMPARE(windowset::at(2), static_cast<QWidget *>(frmAvvio));
        QCOMPARE(windowset::at(3), static_cast<QWidget *>(frmCambiaPassword));
        // Collects every visible top-level widget, so any extra window shown at start-up makes the
        // comparison fail.
        QWidgetList visible;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visible << w;
        QCOMPARE(visible, QWidgetList{frmPassword});
        QCOMPARE(frmPassword->windowTitle(), QStringLiteral(" Velarion - Accesso"));
        QVERIFY(!frmPassword->ui()->cmdOK->isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(frmPassword));
        QVERIFY(frmPassword->ui()->txtPassword->hasFocus());
        QVERIFY(!frmPassword->ui()->imgLogo->pixmap().isNull());
    }

    // A password of blanks only counts as empty. OK stays disabled and Return gives no message,
    // while one visible character enables OK.
    void blanksNeitherEnableOkNorSubmit()
    {
        AppFixture app;
        // The file is written first so that, were the blanks submitted, a refusal message would
        // appear and the empty-list check would catch it.
        app.writePassword(QStringLiteral("lanternapiombo"));
        auto *edit = frmPassword->ui()->txtPassword;
        typeText(edit, QStringLiteral("   "));
        QVERIFY(!frmPassword->ui()->cmdOK->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(app.messages().entries.isEmpty());
        typeText(edit, QStringLiteral("x"));
        QVERIFY(frmPassword->ui()->cmdOK->isEnabled());
    }

    // Blanks around the typed text are dropped, and case is ignored for unaccented letters only: È
    // typed against a stored è is refused, while è is accepted. An empty stored value means no
    // file is written, which is refused like a wrong password.
    void login_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("blanks and case") << "LANTERNAPIOMBO"
                                         << "  LanternaPiombo " << true << "";
        QTest::newRow("wrong") << "LANTERNAPIOMBO"
                               << "lanterna" << false << "Attenzione: password errata.";
        QTest::newRow("accented case differs") << "CAFè"
                                               << "CAFÈ" << false << "Attenzione: password errata.";
        QTest::newRow("accented same") << "CAFè"
                                       << "cafè" << true << "";
        QTest::newRow("missing file")
            << ""
            << "lanternapiombo" << false << "Attenzione: password errata.";
    }
    // When accepted, the login hides and the launcher shows maximized with its title and no
    // message. When refused, there is exactly one plain message, and the edit is emptied and
    // focused for a new try.
    void login()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        AppFixture app;
        // An empty 'stored' leaves the fixture's folder without a password file.
        if (!stored.isEmpty())
            app.writePassword(stored);
        // Waits until the login is active so that the typed keys reach its edit.
        QVERIFY(QTest::qWaitForWindowActive(frmPassword));
        auto *edit = frmPassword->ui()->txtPassword;
        typeText(edit, typed);
        QTest::mouseClick(frmPassword->ui()->cmdOK, Qt::LeftButton);
        QCOMPARE(frmAvvio->isVisible(), accepted);
        QCOMPARE(frmPassword->isVisible(), !accepted);
        if (accepted) {
            QVERIFY(app.messages().entries.isEmpty());
            QVERIFY(frmAvvio->windowState() & Qt::WindowMaximized);
            QCOMPARE(frmAvvio->windowTitle(), QStringLiteral(" Velarion"));
        } else {
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
            QCOMPARE(app.messages().entries[0].text, message);
            QCOMPARE(edit->text(), QString());
            QVERIFY(edit->hasFocus());
        }
    }

    // A file with the section and key, but a value the program fails to read, gives the read error
    // rather than a refusal. Unlike a wrong password, the typed text stays in the edit.
    void unreadableStoredValueKeepsTheEntry()
    {
        AppFixture app;
        QFile f(app.file(QStringLiteral("unins000.dll")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes use the same layout, CRLF endings included, that the change test expects after
        // a successful write.
        f.write("[Accesso]\r\nValore=G1\r\n");
        f.close();
        typeText(frmPassword->ui()->txtPassword, QStringLiteral("abc"));
        QTest::keyClick(frmPassword->ui()->txtPassword, Qt::Key_Return);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, kReadError);
        QCOMPARE(frmPassword->ui()->txtPassword->text(), QStringLiteral("abc"));
        QVERIFY(frmPassword->isVisible());
    }

    // Three ways for the path to exist yet fail to read: a named pipe, a directory, and a link to
    // something whose read fails.
    void unreadablePasswordFileIsTold_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        // This process's memory read at address 0: an I/O error, whoever runs the program.
        QTest::newRow("I/O error") << "I/O error";
    }

    // A password file that is there but cannot be read is no empty password: the login and
    // the change each give their reading or changing failure at once, never "password
    // errata", and the log says which file and why. The file is left as it was. An alarm ends
    // the test, failed, should a read wait for a writer instead.
    void unreadablePasswordFileIsTold()
    {
        QFETCH(QString, kind);
        AppFixture app;
        const QString path = app.file(QStringLiteral("unins000.dll"));
        const QString log = app.file(logging::FileName());
        // Clears the path first so that mkfifo, mkpath and link can each create it fresh.
        QFile::remove(path);
        if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
        else if (kind == u"folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        {
            // The log lines checked after this block come from the two attempts made while
            // 'installed' is alive.
            InstalledLog installed(log);
            ::alarm(60);
            typeText(frmPassword->ui()->txtPassword, QStringLiteral("lanternapiombo"));
            QTest::keyClick(frmPassword->ui()->txtPassword, Qt::Key_Return);
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
            QCOMPARE(app.messages().entries[0].text, kReadError);
            QCOMPARE(frmPassword->ui()->txtPassword->text(), QStringLiteral("lanternapiombo"));
            QVERIFY(frmPassword->isVisible());
            QVERIFY(!frmAvvio->isVisible());

            // Drops the login's message so the size check below counts only the change window's.
            app.messages().entries.clear();
            openChange();
            // The file cannot be read, so the change must report kChangeError rather than judge
            // the old password wrong.
            change(QStringLiteral("lanternapiombo"), QStringLiteral("abc"), QStringLiteral("abc"));
            ::alarm(0);
            QCOMPARE(app.messages().entries.size(), 1);
            QCOMPARE(app.messages().entries[0].text, kChangeError);
            QVERIFY(frmCambiaPassword->isVisible());
        }
        // Exactly two lines, one per failed read. Each names the window, the action and the path,
        // followed by a reason the test does not pin down.
        const QStringList lines = InstalledLog::linesOf(log);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(
            lines[0].contains(QStringLiteral("frmPassword: reading the password: cannot read ") +
                              path + QStringLiteral(": ")),
            qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(
                     QStringLiteral("frmCambiaPassword: changing the password: cannot read ") +
                     path + QStringLiteral(": ")),
                 qPrintable(lines[1]));
        // The folder and the link are still in place afterwards, so the failed change neither
        // replaced nor removed the path.
        QCOMPARE(QFileInfo(path).isDir(), kind == u"folder");
        QCOMPARE(QFileInfo(path).isSymLink(), kind == u"I/O error");
    }

    // However the login goes away (Esci or the window manager), the run ends.
    void closingTheLoginEndsTheRun()
    {
        AppFixture app;
        // The count is taken first so that each way of closing can be seen to add exactly one
        // request.
        const int before = forms::terminationRequests();
        frmPassword->close();
        QCOMPARE(forms::terminationRequests(), before + 1);
        // The login is shown again so that its Esci button can be clicked for the second way out.
        frmPassword->show();
        QTest::mouseClick(frmPassword->ui()->cmdEsci, Qt::LeftButton);
        QCOMPARE(forms::terminationRequests(), before + 2);
    }

    // A successful change rewrites the file and returns to an empty login. The new password, typed
    // in upper case, then opens the launcher.
    void changeThenLoginWithTheNewPassword()
    {
        AppFixture app;
        app.writePassword(QStringLiteral("lanternapiombo"));
        openChange();
        // The change window takes the login's place on screen and starts in the old password edit.
        QVERIFY(!frmPassword->isVisible());
        QVERIFY(frmCambiaPassword->ui()->txtPasswordOld->hasFocus());
        // Enter walks the three edits round.
        QTest::keyClick(frmCambiaPassword->ui()->txtPasswordOld, Qt::Key_Return);
        QVERIFY(frmCambiaPassword->ui()->txtPasswordNew->hasFocus());
        QTest::keyClick(frmCambiaPassword->ui()->txtPasswordNew, Qt::Key_Return);
        QTest::keyClick(frmCambiaPassword->ui()->txtConferma, Qt::Key_Return);
        QVERIFY(frmCambiaPassword->ui()->txtPasswordOld->hasFocus());

        // The whole file is compared byte for byte, so the section, the key, the stored form of
        // the new password and the CRLF endings are all fixed by this expectation.
        change(QStringLiteral("lanternapiombo"), QStringLiteral("abc12345"),
               QStringLiteral("abc12345"));
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text,
                 QStringLiteral("Modifica della password completata con successo."));
        QCOMPARE(readAll(app.file(QStringLiteral("unins000.dll"))),
                 QByteArray("[Accesso]\r\nValore=537715B12C101442\r\n"));
        QVERIFY(!frmCambiaPassword->isVisible());
        QVERIFY(frmPassword->isVisible());
        QCOMPARE(frmPassword->ui()->txtPassword->text(), QString());

        // The new password was set in lower case, so accepting it in upper case shows that the
        // comparison ignores case for a changed password too.
        typeText(frmPassword->ui()->txtPassword, QStringLiteral("ABC12345"));
        QTest::keyClick(frmPassword->ui()->txtPassword, Qt::Key_Return);
        QVERIFY(frmAvvio->isVisible());
    }

    // Each row names the edits that get emptied, as space-separated object names, and the edit
    // that gets focus. A new password holding U+0141 is refused even when confirmed.
    void refusedChangesLeaveTheFile_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cleared"); // the edits emptied, by name
        QTest::addColumn<QString>("focused");
        QTest::newRow("wrong old") << "sbagliata"
                                   << "abc"
                                   << "abc"
                                   << "Attenzione: vecchia password errata."
                                   << "txtPasswordOld"
                                   << "txtPasswordOld";
        QTest::newRow("not confirmed") << "lanternapiombo"
                                       << "abc"
                                       << "ABC" << kNotConfirmed << "txtPasswordNew txtConferma"
                                       << "txtPasswordNew";
        QTest::newRow("beyond one byte")
            << "lanternapiombo"
            << "pass\u0141"
            << "pass\u0141"
            << "Attenzione: la nuova password contiene caratteri non ammessi."
            << "txtPasswordNew txtConferma"
            << "txtPasswordNew";
    }
    // Besides the message, the file's bytes must equal those read before the change, so no refused
    // change writes anything.
    void refusedChangesLeaveTheFile()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, cleared);
        QFETCH(QString, focused);
        AppFixture app;
        app.writePassword(QStringLiteral("lanternapiombo"));
        const QByteArray before = readAll(app.file(QStringLiteral("unins000.dll")));
        openChange();
        change(old, fresh, confirm);
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].kind, MessageKind::Plain);
        QCOMPARE(app.messages().entries[0].text, message);
        QCOMPARE(readAll(app.file(QStringLiteral("unins000.dll"))), before);
        // findChild matches the names from the data column against the edits' object names.
        for (const QString &name : cleared.split(u' '))
            QCOMPARE(frmCambiaPassword->findChild<QLineEdit *>(name)->text(), QString());
        QVERIFY(frmCambiaPassword->findChild<QLineEdit *>(focused)->hasFocus());
        QVERIFY(frmCambiaPassword->isVisible());
    }

    void unwritableFileKeepsTheOldPassword_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only file") << "read-only";
        // Every byte written fails, as on a full disk.
        QTest::newRow("full disk") << "full disk";
        // A limit on the size of files (prlimit --fsize=0): the program, as it starts, keeps
        // the system from ending it at the first byte past the limit.
        QTest::newRow("file-size limit of the run") << "size limit";
    }
    // Whichever way the write fails, the file's bytes, the folder's single file and the old
    // password must all survive.
    void unwritableFileKeepsTheOldPassword()
    {
        QFETCH(QString, fault);
        // As a fresh process starts: the system's default for the signal.
        if (fault == u"size limit")
            std::signal(SIGXFSZ, SIG_DFL);
        AppFixture app;
        app.writePassword(QStringLiteral("lanternapiombo"));
        const QString path = app.file(QStringLiteral("unins000.dll"));
        const QByteArray before = readAll(path);
        // The file is made readable by its owner only, so the program's attempt to write it fails.
        if (fault == u"read-only")
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        openChange();
        {
            // Whatever FileSizeLimit sets up holds only while 'full' is alive. It ends at the
            // closing brace, before the checks read the file and before the later login.
            std::optional<FileSizeLimit> full;
            if (fault == u"full disk")
                full.emplace(0);
            else if (fault == u"size limit")
                full.emplace(0, FileSizeLimit::Signal::AsTheProgramLeftIt);
            change(QStringLiteral("lanternapiombo"), QStringLiteral("nuova123"),
                   QStringLiteral("nuova123"));
        }
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, kChangeError);
        QCOMPARE(readAll(path), before);
        // Only the password file may be in the folder, hidden files included, so a failed write
        // leaves nothing beside it.
        QCOMPARE(QDir(app.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("unins000.dll")});
        QVERIFY(frmCambiaPassword->isVisible());
        // Owner write is restored so the read-only case goes on like the others for the login that
        // follows.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        // The old password still opens the program.
        QTest::mouseClick(frmCambiaPassword->ui()->cmdEsci, Qt::LeftButton);
        typeText(frmPassword->ui()->txtPassword, QStringLiteral("lanternapiombo"));
        QTest::keyClick(frmPassword->ui()->txtPassword, Qt::Key_Return);
        QVERIFY(frmAvvio->isVisible());
    }

    // The desk gets the fixed message; the log, opened in the program folder at start-up,
    // keeps which file could not be written and why, though the folder has turned read-only.
    void failedChangeLeavesOneLogLine()
    {
        AppFixture app;
        app.writePassword(QStringLiteral("lanternapiombo"));
        const QString log = app.file(logging::FileName());
        {
            InstalledLog installed(log);
            // The folder turns read-only only after the log is installed, and it is restored
            // inside the block, before the log is read.
            setReadOnly(app.folder(), true);
            openChange();
            change(QStringLiteral("lanternapiombo"), QStringLiteral("nuova123"),
                   QStringLiteral("nuova123"));
            setReadOnly(app.folder(), false);
        }
        QCOMPARE(app.messages().entries.size(), 1);
        QCOMPARE(app.messages().entries[0].text, kChangeError);
        const QStringList lines = InstalledLog::linesOf(log);
        // One line only: the failed write is logged once, by the change window.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("frmCambiaPassword: changing the password: "
                                                  "cannot write ") +
                                   app.file(QStringLiteral("unins000.dll"))),
                 qPrintable(lines[0]));
    }

    // After an attempt with a wrong password, no control of any window holds the stored one:
    // hidden labels are as readable as any other by an accessibility client.
    void noWidgetHoldsTheStoredPassword_data()
    {
        QTest::addColumn<bool>("changeWindow");
        QTest::newRow("login") << false;
        QTest::newRow("password change") << true;
    }
    // Searches every widget of the application, hidden ones included, after one refused attempt.
    void noWidgetHoldsTheStoredPassword()
    {
        QFETCH(bool, changeWindow);
        AppFixture app;
        app.writePassword(QStringLiteral("lanternapiombo"));
        if (changeWindow) {
            openChange();
            change(QStringLiteral("sbagliata"), QStringLiteral("abc"), QStringLiteral("abc"));
        } else {
            typeText(frmPassword->ui()->txtPassword, QStringLiteral("sbagliata"));
            QTest::keyClick(frmPassword->ui()->txtPassword, Qt::Key_Return);
        }
        QCOMPARE(app.messages().entries.size(), 1);
        // Two forms are searched: the password in capitals, and whatever follows the last '=' in
        // the file as it now stands.
        const QStringList secrets = {
            QStringLiteral("LANTERNAPIOMBO"),
            readAll(app.file(QStringLiteral("unins000.dll"))).split('=').last().trimmed()};
        for (QWidget *w : QApplication::allWidgets()) {
            // Accessible name, description and tooltip are checked for every widget, plus the text
            // of labels and line edits. Case is ignored.
            QStringList texts = {w->accessibleName(), w->accessibleDescription(), w->toolTip()};
            if (auto *l = qobject_cast<QLabel *>(w))
                texts << l->text();
            if (auto *e = qobject_cast<QLineEdit *>(w))
                texts << e->text();
            for (const QString &t : texts)
                for (const QString &secret : secrets)
                    QVERIFY2(!t.contains(secret, Qt::CaseInsensitive),
                             qPrintable(w->objectName() + QStringLiteral(" holds the password")));
        }
    }

    // Leaving the change window, by Esci or by close, empties the login's edit. Reopening the
    // window starts from empty edits with OK disabled.
    void closingTheChangeReturnsToAnEmptyLogin()
    {
        AppFixture app;
        typeText(frmPassword->ui()->txtPassword, QStringLiteral("abc"));
        openChange();
        QTest::mouseClick(frmCambiaPassword->ui()->cmdEsci, Qt::LeftButton);
        QVERIFY(!frmCambiaPassword->isVisible());
        QVERIFY(frmPassword->isVisible());
        QCOMPARE(frmPassword->ui()->txtPassword->text(), QString());
        // Opening it again starts from empty edits.
        typeText(frmPassword->ui()->txtPassword, QStringLiteral("x"));
        openChange();
        typeText(frmCambiaPassword->ui()->txtPasswordOld, QStringLiteral("zz"));
        // close() is the second way out. The check after reopening shows that the text typed here
        // does not survive it.
        frmCambiaPassword->close();
        openChange();
        QCOMPARE(frmCambiaPassword->ui()->txtPasswordOld->text(), QString());
        QVERIFY(!frmCambiaPassword->ui()->cmdOK->isEnabled());
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
