#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

namespace forms {

// The status line `panInfo` shows hint while the mouse is over control; the hint is also the
// control's accessible description, so screen readers announce it.
void setHint(QLabel *panInfo, QWidget *control, const QString &hint);
// Moving the mouse over these empties the status line.
void clearsHint(QLabel *panInfo, std::initializer_list<QWidget *> areas);

} // namespace forms
