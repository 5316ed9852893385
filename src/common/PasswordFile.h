#pragma once

#include <QString>

// The enciphered access password in the program folder.
namespace passwordfile {

QString Path();
// The stored password, decoded (empty when the file is missing). Throws FileError when the file
// is there but cannot be read, and std::invalid_argument when the stored value is not
// hexadecimal text. Callers keep it in memory only, never in a widget.
QString ReadStored();
// Throws FileError when the file cannot be written; the old password then stays valid.
void Write(const QString &plain);
// A password the cipher keeps whole: every character's code fits in one byte.
bool IsStorable(const QString &password);

} // namespace passwordfile
