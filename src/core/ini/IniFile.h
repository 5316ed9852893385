#pragma once

#include <QList>
#include <QPair>
#include <QString>

// INI files as Windows reads and writes them: sections and keys found without regard to case,
// values trimmed, every other line kept as it was, CR LF line ends, Windows-1252 bytes.
namespace ini {

// A missing file, section or key gives def. Throws FileError when the file is there but cannot be
// read (a folder or a pipe under its name, no permission, an I/O error): its values are unknown,
// not empty.
QString ReadString(const QString &path, const QString &section, const QString &key,
                   const QString &def = QString());
// Creates the file, the section or the key when missing; the file is replaced atomically.
// Throws FileError when the file cannot be read or written; it is then left as it was.
void WriteString(const QString &path, const QString &section, const QString &key,
                 const QString &value);
// The same for several keys of one section, in their order, replacing the file once: either
// every key takes its new value or the file keeps its former content whole.
void WriteStrings(const QString &path, const QString &section,
                  const QList<QPair<QString, QString>> &entries);

} // namespace ini
