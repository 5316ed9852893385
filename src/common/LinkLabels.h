#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QAbstractButton;
class QLabel;

namespace forms {

// A link text and its icon: dark blue at rest, orange while the mouse button is held down on
// either, and a click runs onClick.
void makeLink(QLabel *link, QAbstractButton *icon, const QString &accessibleName,
              const std::function<void()> &onClick);
QColor linkRestColour();
QColor linkPressedColour();

} // namespace forms
