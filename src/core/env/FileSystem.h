#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// A failed file operation. Handlers catch it and show their own message.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

namespace fs {

// Read-only in the desk's sense: the owner's write bit is off, or the system refuses writing.
// Checking the bit matters because the program may run with rights that ignore it (root).
bool isReadOnly(const QString &path);
// The folder that would receive a new file at path cannot take it.
bool folderIsReadOnly(const QString &path);

// Replaces a whole file through a temporary file and a rename, so a failure never leaves a
// half-written file in place of a good one. Throws FileError.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace fs
