#pragma once

class QComboBox;
class QWidget;

namespace fields {

// Typing families: the text is rewritten as the user types.
void installUpperTrimmedTyping(QWidget *control);
void installUpperTyping(QWidget *control);
void installTrimmedTyping(QWidget *control); // also trimmed on leaving
// On leaving a province combo: upper-cased and trimmed, not checked against the list.
void installProvinceExit(QComboBox *combo);

} // namespace fields
