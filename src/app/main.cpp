#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object: its own start may already write its notices into a log
    // file that a limit on the size of files has filled. The window set installs it again
    // with the other process-wide behaviours.
    fs::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Velarion"));
    // Opened once, now: a folder that turns read-only later still takes the trace of the
    // failures it causes.
    logging::install(env::ProgramFile(logging::FileName()));
    // The login closes itself when it is done; the run ends only when the desk says so.
    app.setQuitOnLastWindowClosed(false);
    windowset::createForLogin();
    frmPassword->show();
    const int rc = app.exec();
    windowset::destroyAll();
    logging::uninstall();
    return rc;
}
