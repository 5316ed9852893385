#pragma once

#include <QColor>

class QWidget;

namespace forms {

// The program's steel blue, where its windows' gradients begin.
inline QColor SteelBlue()
{
    return QColor(0x46, 0x82, 0xB4);
}

// Paints a vertical gradient behind a window or panel.
class GradientFilter;
void setVerticalGradient(QWidget *w, const QColor &top, const QColor &bottom);

} // namespace forms
