#pragma once

#include <QByteArray>
#include <QString>

// The archives and INI files are Windows-1252 byte for byte, whatever the machine's locale.
namespace cp1252 {

// A character without an equivalent becomes '?'.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);
QString decode(const char *bytes, int length);
char encodeChar(QChar c, bool *ok = nullptr);
QChar decodeChar(unsigned char b);
// Decodes `length` bytes into `out`, which has room for them: for callers that gather many
// texts into one buffer.
void decodeInto(const char *bytes, int length, QChar *out);

} // namespace cp1252
