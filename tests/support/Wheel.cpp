/*
 * Sends a wheel roll through the window-system layer at a widget's point in its top-level window,
 * so Qt's own routing picks the receiver.
 */
#include "support/Wheel.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void rollWheel(QWidget *under, QPoint at, int notches)
{
    QWidget *window = under->window();
    QWindow *handle = window->windowHandle();
    const QPoint local = under->mapTo(window, at);
    // Qt counts 120 units of angle delta per notch, so the default of -1 notch gives -120, a roll
    // toward the user.
    QWindowSystemInterface::handleWheelEvent(handle, local, window->mapToGlobal(local), QPoint(),
                                             QPoint(0, 120 * notches));
    // Delivers the queued event before returning.
    QWindowSystemInterface::flushWindowSystemEvents();
}
