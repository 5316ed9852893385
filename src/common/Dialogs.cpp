/*
 * Frames a window as a dialog with only a title bar, then fixes it at whatever size it has now.
 */
#include "common/Dialogs.h"

#include <QWidget>

namespace forms {

void setFixedDialogFrame(QWidget *w)
{
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    w->setFixedSize(w->size());
}

} // namespace forms
