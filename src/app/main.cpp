#include "app/WindowSet.h"
#include "common/Globals.h"
#include "common/Password.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Velarion"));
    // The login closes itself when it is done; the run ends only when the desk says so.
    app.setQuitOnLastWindowClosed(false);
    windowset::createAll();
    frmPassword->show();
    const int rc = app.exec();
    windowset::destroyAll();
    return rc;
}
