#include "core/lists/TextBlock.h"

#include "core/codec/Cp1252.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lists {

namespace {

// Every block of a text is written whole, at an aligned place, and straight to memory without
// first fetching what the memory held: the block is far larger than the processor's cache, and
// nothing reads it while the texts are written.
using Bytes = unsigned char __attribute__((vector_size(TextBlock::kBlock)));
using Units = char16_t __attribute__((vector_size(2 * TextBlock::kBlock)));

void store(char16_t *at, const Units &u)
{
#if defined(__SSE2__)
    __m128i halves[2];
    std::memcpy(halves, &u, sizeof halves);
    _mm_stream_si128(reinterpret_cast<__m128i *>(at), halves[0]);
    _mm_stream_si128(reinterpret_cast<__m128i *>(at) + 1, halves[1]);
#else
    std::memcpy(at, &u, sizeof u);
#endif
}

constexpr std::size_t kAlignment = sizeof(Units) / 2;

} // namespace

TextBlock::TextBlock(qsizetype units)
    : m_block(units + kBlock, Qt::Uninitialized),
      m_base(reinterpret_cast<char16_t *>(m_block.data())), // not shared yet: no copy
      m_aligned(0)
{
    while (reinterpret_cast<std::uintptr_t>(m_base + m_aligned) % kAlignment != 0)
        ++m_aligned;
    // Offsets count from the aligned unit.
    m_base += m_aligned;
    m_written = m_base;
}

TextBlock::Writer::Writer(TextBlock &block, qsizetype from, qsizetype to)
    : m_base(block.m_base), m_at(from), m_to(std::min(to, block.m_block.size() - block.m_aligned))
{
}

qsizetype TextBlock::Writer::append(const char *bytes, qsizetype length)
{
    const qsizetype room = roomFor(length);
    if (m_to - m_at < room)
        throw std::length_error("a text past its room");
    char16_t *const at = m_base + m_at;
    Units index;
    for (int k = 0; k < kBlock; ++k)
        index[k] = char16_t(k);
    for (qsizetype i = 0; i < room; i += kBlock) {
        Bytes b;
        std::memcpy(&b, bytes + i, sizeof b);
        Units u = __builtin_convertvector(b, Units); // as Latin-1
        const qsizetype left = length - i;
        // From 0x80 to 0x9F the code page differs from Latin-1.
        const Bytes high = (b & 0xE0) == 0x80;
        std::uint64_t any[2];
        std::memcpy(any, &high, sizeof any);
        if ((any[0] | any[1]) != 0)
            for (qsizetype k = 0; k < kBlock && k < left; ++k)
                u[k] = cp1252::decodeChar(static_cast<unsigned char>(bytes[i + k])).unicode();
        if (left < kBlock)
            u &= index < char16_t(left < 0 ? 0 : left); // the NUL and the zeros after it
        store(at + i, u);
    }
    const qsizetype start = m_at;
    m_at += room;
    return start;
}

void TextBlock::finish()
{
#if defined(__SSE2__)
    _mm_sfence(); // what went straight to memory is there before anyone reads it
#endif
}

void TextBlock::done(qsizetype end, qsizetype texts)
{
    // Most of the room left (a search that listed few records) is given back. Less is kept: a
    // block of the same size each time lets the memory allocator hand the same memory to the
    // next search instead of fetching fresh pages from the system, and room never written
    // takes no memory.
    const qsizetype used = m_aligned + end;
    if (used < m_block.size() / 4) {
        m_block.resize(used);
        m_block.squeeze();
        // Still one owner: no copy.
        m_base = reinterpret_cast<char16_t *>(m_block.data()) + m_aligned;
    }
    if (texts >= std::numeric_limits<int>::max())
        throw std::length_error("too many texts for one block");
    // The texts are counted as owners at once rather than one by one as they are taken.
    if (texts > 0)
        m_block.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(int(texts));
}

QString TextBlock::take(qsizetype start, qsizetype length)
{
    // One of the block's owners, counted already, pointing at its own part. Any change to a
    // shared text copies it first, as for every QString, so no text can touch another.
    QString::DataPointer part(m_block.data_ptr().d_ptr(), m_base + start, length);
    return QString(std::move(part));
}

} // namespace lists
