#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "core/env/FileSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object: its own start may already write its notices into a log
    // file that a limit on the size of files has filled. The window set installs it again
    // with the other process-wide behaviours.
    fs::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Velarion"));
    // The login closes itself when it is done; the run ends only when the desk says so.
    app.setQuitOnLastWindowClosed(false);
    windowset::createForLogin();
    frmPassword->show();
    const int rc = app.exec();
    windowset::destroyAll();
    return rc;
}
