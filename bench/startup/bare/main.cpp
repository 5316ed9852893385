// The start-up's baseline: a separate Qt program, linked to nothing of Velarion, that shows one
// bare window holding one label, the login's size and text, and says "ready" once the window is
// on the screen. What the program's own start-up adds to it is what the desk waits for beyond
// Qt itself.

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget w;
    w.resize(388, 405);
    auto *label = new QLabel(QStringLiteral("Immetti la password e premi OK."), &w);
    label->move(20, 20);
    w.show();
    while (!w.windowHandle() || !w.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::puts("ready");
    std::fflush(stdout);
    return 0;
}
