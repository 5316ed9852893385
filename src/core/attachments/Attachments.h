#pragma once

#include <QString>
#include <QUrl>

// The attached documents: one flat folder next to the program, "Documenti_Allegati", that every
// archive shares. A record keeps only the bare file name of each document.
namespace attachments {

// The attachment folder, with its trailing "/".
QString Folder();
// Folder + name.
QString PathOf(const QString &name);

// The widest name a record keeps.
constexpr int kNameWidth = 250;

// Why a chosen file's name cannot be stored whole in a record, in the program's words, or the
// empty text when it can: every character must exist in Windows-1252, and it must fit the
// record's field.
QString NameRefusal(const QString &name);

// A name that stands for a file inside the folder: not empty, no "/", not "." or "..".
bool IsBareName(const QString &name);
// The file URL of the named document, or an empty URL for a name that is not bare.
QUrl UrlOf(const QString &name);

// Both paths name one existing file (the same file reached through two paths included).
bool SameFile(const QString &a, const QString &b);

// Creates the folder with any missing parent; throws FileError when it cannot.
void EnsureFolder();
// Copies source into the folder under name, replacing a document of that name only once the
// whole copy is safely written: a failure leaves the old document as it was. The source is
// read in blocks, so a large document never sits whole in memory. Throws FileError.
void CopyIn(const QString &source, const QString &name);

} // namespace attachments
