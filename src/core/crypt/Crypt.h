#pragma once

#include <QString>

// The password cipher: a byte-wise XOR with a 16-bit running key fed back from each cipher
// byte, written as upper-case hexadecimal text.
namespace cipher {

QString CryptEncode(const QString &plain);
// Throws std::invalid_argument when a pair is not two hexadecimal digits.
QString CryptDecode(const QString &cipher);

} // namespace cipher
