#pragma once

#include <QString>

class QAbstractButton;
class QLabel;
class QRect;
class QToolButton;
class QWidget;

// Pictures and styles given to a control when it is first shown, and the picture buttons.
namespace forms {

// A picture button: its icon, the hand cursor, and an accessible name saying what it does.
void setPicture(QAbstractButton *button, const QString &resource, const QString &accessibleName);

// A decorative picture, drawn when the label is first shown.
void setPixmapOnShow(QLabel *label, const QString &resource);

// A style sheet set when the control is first shown: a control that may never be shown (the
// highlight of a field never entered) costs no style of its own.
void setStyleSheetOnShow(QWidget *w, const QString &sheet);

// A picture button built in code: its place, and the picture and name of setPicture().
QToolButton *makePictureButton(QWidget *parent, const char *name, const QRect &where,
                               const QString &resource, const QString &accessibleName);

} // namespace forms
