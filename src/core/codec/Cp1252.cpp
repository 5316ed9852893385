#include "core/codec/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cp1252 {
namespace {

// 0x80..0x9F; the five undefined positions map to the C1 control of the same value, as
// Windows' own table does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar decodeChar(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

char encodeChar(QChar c, bool *ok)
{
    const char16_t u = c.unicode();
    if (ok)
        *ok = true;
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    if (ok)
        *ok = false;
    return '?';
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character with no equivalent: one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(encodeChar(c));
    }
    return out;
}

namespace {

// True when a byte from 0x80 to 0x9F is among the first `length`, eight bytes at a time: a
// byte's top three bits are 100 exactly there, and the eight comparisons are made at once.
bool hasHighControl(const char *bytes, int length)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, bytes + i, sizeof v);
        // Zero exactly in the bytes whose top three bits are 100.
        const std::uint64_t x = (v & 0xE0E0E0E0E0E0E0E0) ^ kTops;
        if (((x - kOnes) & ~x & kTops) != 0)
            return true;
    }
    for (; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xE0) == 0x80)
            return true;
    return false;
}

} // namespace

QString decode(const char *bytes, int length)
{
    // Most texts hold nothing from 0x80 to 0x9F, where alone the table differs from Latin-1.
    if (!hasHighControl(bytes, length))
        return QString::fromLatin1(bytes, length);
    QString out;
    out.resize(length);
    decodeInto(bytes, length, out.data());
    return out;
}

void decodeInto(const char *bytes, int length, QChar *out)
{
    // A plain widening first, sixteen bytes at a time where the processor allows, then the rare
    // bytes where the table differs from Latin-1.
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    auto *units = reinterpret_cast<char16_t *>(out);
    int i = 0;
    int high = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i topBits = _mm_set1_epi8(char(0xE0));
    const __m128i c1 = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(units + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(units + i + 8), _mm_unpackhi_epi8(v, zero));
        high |= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topBits), c1));
    }
#endif
    for (; i < length; ++i) {
        units[i] = in[i];
        high |= (in[i] & 0xE0) == 0x80;
    }
    if (high)
        for (i = 0; i < length; ++i)
            if ((in[i] & 0xE0) == 0x80)
                units[i] = kHigh[in[i] - 0x80];
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), int(bytes.size()));
}

} // namespace cp1252
