#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as they lie on disk: tests compare formats byte for byte.
namespace filebytes {

// The whole file; empty for a missing or unreadable one.
QByteArray read(const QString &path);
// Writes the bytes as a fixture, replacing the file (fails the running test on error).
void write(const QString &path, const QByteArray &bytes);

} // namespace filebytes
