#pragma once

#include <QPoint>

class QWidget;

// Rolls the mouse wheel one notch over a point of a widget as the window system does: the
// application finds the widget under the pointer, gives the focus by the focus policies and
// passes the wheel on to the parents that do not take it. A QWheelEvent sent to a widget skips
// all of that.
void rollWheel(QWidget *under, QPoint at, int notches = -1);
