// Start-up time: from process start until the login window is on the screen, the window set
// built as the program's main() builds it, against a separate small Qt program that shows one
// bare window with one label (bench/startup/bare), started in turn in the same run. Goal: within
// 1.3 times. Every start is a fresh process; one untimed start of each comes first.
//
// Output: "<name>: <median> ms" with min and max, "ratio startup: <value>"; on two cores and on
// all (support/Cores.h).
#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "core/env/Environment.h"
#include "support/Cores.h"
#include "support/Rounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void waitExposed(QWidget *w)
{
    while (!w->windowHandle() || !w->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The program's start as its main() makes it: the window set created, the login shown.
int child(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    env::SetProgramFolder(dir.path());
    windowset::createForLogin();
    frmPassword->show();
    waitExposed(frmPassword);
    std::puts("ready");
    std::fflush(stdout);
    windowset::destroyAll();
    return 0;
}

// From the start of the process until it says the window is on the screen.
double timeChild(const QString &program, const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForStarted(10000))
        qFatal("cannot start %s", qPrintable(program));
    while (!p.readAllStandardOutput().contains("ready")) {
        if (!p.waitForReadyRead(30000))
            qFatal("%s did not show its window", qPrintable(program));
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--velarion") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QStringLiteral(VELARION_BARE_WINDOW);
    const QStringList login{QStringLiteral("--velarion")};
    constexpr int kRuns = 11;
    // One untimed start of each brings its files into the cache, as a desk PC that has started
    // the program before.
    timeChild(bare, {});
    timeChild(self, login);
    std::vector<double> bareMs, loginMs;
    for (int i = 0; i < kRuns; ++i) {
        bareMs.push_back(timeChild(bare, {}));
        loginMs.push_back(timeChild(self, login));
    }
    const bench::Timing b = bench::spreadOf(bareMs), w = bench::spreadOf(loginMs);
    bench::printTiming("startup bare Qt program with one label", b, false);
    bench::printTiming("startup to the login window", w, false);
    bench::printRatios("startup", w, b, false);
    return 0;
}
