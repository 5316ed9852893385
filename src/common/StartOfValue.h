#pragma once

class QLineEdit;
class QObject;

// The start of a long value shown in its edit.
namespace fields {

// Installed once on the application: a value set into an edit that does not have the focus
// shows from its first character, also when it is the text the edit already held.
void installStartOfValueShown(QObject *application);
// The width a line edit has for its text, inside its frame and margins.
int textRoomOf(const QLineEdit *edit);

} // namespace fields
