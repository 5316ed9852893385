#include "core/lists/TextBlock.h"

#include "core/codec/Cp1252.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lists {

namespace {

// Every block of a text is written whole, at an aligned place, and straight to memory without
// first fetching what the memory held: the block is far larger than the processor's cache, and
// nothing reads it while the texts are written.
constexpr std::size_t kAlignment = 16;

void storeBlock(char16_t *at, const char16_t *from)
{
    static_assert(TextBlock::kBlock * sizeof(char16_t) % kAlignment == 0);
#if defined(__SSE2__)
    for (qsizetype i = 0; i < TextBlock::kBlock; i += kAlignment / sizeof(char16_t))
        _mm_stream_si128(reinterpret_cast<__m128i *>(at + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i)));
#else
    std::memcpy(at, from, TextBlock::kBlock * sizeof(char16_t));
#endif
}

} // namespace

// A block of at least a large page starts its texts at a large page and has room to end on
// one, so every page of it can be a large one; a smaller one starts at an aligned unit.
constexpr qsizetype kLargeUnits = qsizetype(kLargePage / sizeof(char16_t));

bool isLarge(qsizetype units)
{
    return units >= kLargeUnits;
}

qsizetype slackFor(qsizetype units)
{
    return isLarge(units) ? 2 * kLargeUnits : qsizetype(kAlignment / sizeof(char16_t));
}

qsizetype leadOf(const QChar *data, qsizetype units)
{
    const std::size_t step = isLarge(units) ? kLargePage : kAlignment;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    return qsizetype((step - at % step) % step / sizeof(char16_t));
}

void adviseLargePages(void *start, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLarge = kLargePage;
    const auto from = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (from + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t last = (from + bytes) & ~(kLarge - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE); // a hint only
#else
    Q_UNUSED(start);
    Q_UNUSED(bytes);
#endif
}

TextBlock::TextBlock(qsizetype units, QString *kept) : m_kept(kept), m_aligned(0)
{
    const qsizetype wanted = units + kBlock;
    if (kept && kept->isDetached() &&
        kept->capacity() >= wanted + leadOf(kept->constData(), wanted)) {
        m_block = std::move(*kept);
        // Within its room: the same memory, nothing written.
        m_block.resize(wanted + leadOf(m_block.constData(), wanted));
    } else {
        if (kept && kept->isDetached())
            kept->clear(); // too small: gone before the larger one is fetched
        m_block = QString(wanted + slackFor(wanted), Qt::Uninitialized);
        adviseLargePages(m_block.data(), std::size_t(m_block.size()) * sizeof(char16_t));
    }
    m_base = reinterpret_cast<char16_t *>(m_block.data()); // not shared yet: no copy
    // Offsets count from the aligned unit; the units before it are never written.
    m_aligned = leadOf(m_block.constData(), wanted);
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
    if (m_to - m_at < room || length > std::numeric_limits<int>::max())
        throw std::length_error("a text past its room");
    // Decoded first where it stays at hand, with its NUL and the zeros after it.
    QVarLengthArray<char16_t, 512> text(room);
    cp1252::decodeInto(bytes, int(length), reinterpret_cast<QChar *>(text.data()));
    std::fill(text.begin() + length, text.end(), u'\0');
    char16_t *const at = m_base + m_at;
    for (qsizetype i = 0; i < room; i += kBlock)
        storeBlock(at + i, text.data() + i);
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
    if (!m_kept && used < m_block.size() / 4) {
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
    if (m_kept)
        *m_kept = m_block;
}

QString TextBlock::take(qsizetype start, qsizetype length)
{
    // One of the block's owners, counted already, pointing at its own part. Any change to a
    // shared text copies it first, as for every QString, so no text can touch another.
    QString::DataPointer part(m_block.data_ptr().d_ptr(), m_base + start, length);
    return QString(std::move(part));
}

} // namespace lists
