#pragma once

#include <QList>

class QWidget;

// Filters of the keys pressed in the edits and combos of the windows. Tab and Shift+Tab always
// move the focus: no key filter swallows them.
namespace fields {

// Enter moves the focus to the next control of the chain; the last goes back to the first.
void installEnterChain(const QList<QWidget *> &chain);
// Enter in the edit only moves the focus to the button, whose own Enter then clicks it.
void installEnterToButton(QWidget *edit, QWidget *button);
// Enter in the edit does nothing, whatever was installed on it before: the buttons must be
// pressed.
void installEnterIgnored(QWidget *edit);

void installForbiddenCharFilter(QWidget *control, bool allowAmpersand = false);
void installDigitsOnlyFilter(QWidget *control);
void installAmountKeyFilter(QWidget *control);

} // namespace fields
