/*
 * Encodes a password as upper-case hexadecimal and back: each byte is XORed with the high byte of
 * a 16-bit running key, which is then stepped from the cipher byte. Both directions feed back the
 * cipher byte, so decoding rebuilds the same key sequence.
 */
#include "core/crypt/Crypt.h"

#include <cstdint>
#include <stdexcept>

namespace cipher {
namespace {

constexpr std::uint16_t kStartKey = 4718;

std::uint16_t nextKey(std::uint16_t key, std::uint8_t c)
{
    // The casts to 16 bits make the arithmetic wrap modulo 65536.
    return static_cast<std::uint16_t>((static_cast<std::uint16_t>(c + key)) * 40361u + 30485u);
}

int hexValue(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    // Anything else, a blank included, gives -1, which makes CryptDecode throw.
    return -1;
}

} // namespace

QString CryptEncode(const QString &plain)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(plain.size() * 2);
    std::uint16_t key = kStartKey;
    for (QChar ch : plain) {
        const auto p = static_cast<std::uint8_t>(ch.unicode() & 0xFF);
        const auto c = static_cast<std::uint8_t>(p ^ (key >> 8));
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0x0F]);
        key = nextKey(key, c);
    }
    return out;
}

QString CryptDecode(const QString &cipher)
{
    // Only whole pairs are read, so an odd trailing character is ignored.
    const qsizetype n = cipher.size() / 2;
    QString out;
    out.reserve(n);
    std::uint16_t key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        const int hi = hexValue(cipher.at(2 * i)), lo = hexValue(cipher.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("not hexadecimal text");
        const auto c = static_cast<std::uint8_t>(hi * 16 + lo);
        out += QChar(char16_t(c ^ (key >> 8)));
        key = nextKey(key, c);
    }
    return out;
}

} // namespace cipher
