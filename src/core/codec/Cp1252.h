#pragma once

#include <QByteArray>
#include <QString>

// The archives and INI files are Windows-1252 byte for byte, whatever the machine's locale.
namespace cp1252 {

// A character without an equivalent becomes '?'.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
QString decode(const char *bytes, int length);
// decode() into `out`, which has room for `length` code units.
void decodeInto(const char *bytes, qsizetype length, char16_t *out);
char encodeChar(QChar c, bool *ok = nullptr);
QChar decodeChar(unsigned char b);

} // namespace cp1252
