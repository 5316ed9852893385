#pragma once

class QLineEdit;
class QWidget;

// How an edit shows that it has the focus.
namespace fields {

// The highlight rectangle behind an edit shows while the edit has the focus.
void installFocusHighlight(QWidget *control, QWidget *highlight);
// The edit's own background: idle colour (AliceBlue, or white on light-blue panels) and
// yellow while focused, with a SkyBlue border.
void installStyledBackground(QLineEdit *edit, bool whiteWhenIdle = false);

} // namespace fields
