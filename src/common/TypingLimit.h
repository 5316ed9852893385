#pragma once

class QWidget;

namespace fields {

// The typing limit of an edit (or editable combo). Text the program sets stays whole: only a
// save cuts it to its field. Pasted text is cut to what fits (key filters apply to typing only).
void setTypingLimit(QWidget *control, int maxLength);

} // namespace fields
