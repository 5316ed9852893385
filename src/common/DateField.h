#pragma once

#include <functional>

class QLineEdit;

namespace fields {

// A read-only date edit: Backspace and Delete empty it; any other key (arrows, Home, End,
// function keys and Escape included) runs openPicker, except Tab, Enter, bare modifiers and the
// window's Control and Alt shortcuts (Alt+Down opens it).
void installDateField(QLineEdit *edit, const std::function<void()> &openPicker);

} // namespace fields
