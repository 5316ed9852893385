// Start-up time: from process start until the login window is shown with the whole window set
// created, against a bare Qt window measured in the same run.
#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "core/env/Environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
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

int child(int argc, char *argv[], bool whole)
{
    QApplication app(argc, argv);
    if (whole) {
        QTemporaryDir dir;
        env::SetProgramFolder(dir.path());
        windowset::createAll();
        frmPassword->show();
        waitExposed(frmPassword);
        std::puts("ready");
        std::fflush(stdout);
        windowset::destroyAll();
    } else {
        QWidget w;
        w.resize(388, 405);
        // One line of text: the font set-up every window with text pays once per run.
        if (qEnvironmentVariableIsSet("VELARION_BENCH_TEXT")) {
            auto *l = new QLabel(QStringLiteral("Immetti la password e premi OK."), &w);
            l->move(20, 20);
        }
        w.show();
        waitExposed(&w);
        std::puts("ready");
        std::fflush(stdout);
    }
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeChild(const QString &self, const QString &mode, bool withText = false)
{
    QProcess p;
    if (withText) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("VELARION_BENCH_TEXT"), QStringLiteral("1"));
        p.setProcessEnvironment(e);
    }
    QElapsedTimer t;
    t.start();
    p.start(self, {mode});
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.readAllStandardOutput().contains("ready")) {
        if (!p.waitForReadyRead(30000))
            return -1;
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return child(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--velarion") == 0)
        return child(argc, argv, true);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 7;
    std::vector<double> bare, text, whole;
    timeChild(self, QStringLiteral("--bare")); // warm the file cache once
    timeChild(self, QStringLiteral("--velarion"));
    for (int i = 0; i < runs; ++i) {
        bare.push_back(timeChild(self, QStringLiteral("--bare")));
        text.push_back(timeChild(self, QStringLiteral("--bare"), true));
        whole.push_back(timeChild(self, QStringLiteral("--velarion")));
    }
    const double b = median(bare), t = median(text), w = median(whole);
    if (b <= 0 || w <= 0) {
        std::fprintf(stderr, "startup: a child did not start\n");
        return 1;
    }
    std::printf("startup bare window: %.1f ms\n", b);
    std::printf("startup login with window set: %.1f ms\n", w);
    std::printf("startup bare window with one label: %.1f ms\n", t);
    std::printf("ratio startup: %.2f\n", w / b);
    std::printf("ratio startup to labelled window: %.2f\n", w / t);
    return 0;
}
