#include "core/lists/Order.h"

#include "core/codec/Cp1252.h"
#include "core/lists/Workers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace lists {
namespace {

inline char16_t folded(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// The lines are sorted by most-significant-digit radix sort: each step orders a range of lines
// by one digit, so a long beginning many lines share (a make and model, a surname) is read once
// per line rather than once per comparison.
//
// A digit is a few characters in one number whose order is theirs, the first character
// highest; characters past the end of a line count as 0. A line that ends within a digit thus
// ties with a longer one only when the longer one goes on with NULs there: among lines with
// equal digits, those that end there come first (each begins the others), shorter before
// longer, and only the others go on to the next digit.
//
// A range is ordered by its digits with counting passes over the bytes in which they differ
// (in text of letters and figures, a few of the eight): no comparisons to guess.
using Digit = std::uint64_t;

// Four folded UTF-16 code units from `from`.
Digit textDigit(const char16_t *text, qsizetype length, qsizetype from)
{
    if (from + 4 <= length) {
        const char16_t *t = text + from;
        return (Digit(folded(t[0])) << 48) | (Digit(folded(t[1])) << 32) |
               (Digit(folded(t[2])) << 16) | Digit(folded(t[3]));
    }
    Digit v = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        v = (v << 16) | (i < length ? folded(text[i]) : 0u);
    return v;
}

// The place of each Windows-1252 byte's character in the order. Below 0x80 it is the byte
// itself, a to z taken as A to Z; the bytes from 0x80 up decode to characters from U+0080 up,
// placed after them by their UTF-16 codes.
const unsigned char *byteRanks()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        std::array<std::pair<char16_t, int>, 128> high{};
        for (int b = 0; b < 128; ++b) {
            t[std::size_t(b)] = static_cast<unsigned char>(folded(char16_t(b)));
            const auto byte = static_cast<unsigned char>(0x80 + b);
            high[std::size_t(b)] = {cp1252::decodeChar(byte).unicode(), 0x80 + b};
        }
        std::sort(high.begin(), high.end());
        int rank = 0x80;
        for (std::size_t i = 0; i < high.size(); ++i) {
            if (i > 0 && high[i].first != high[i - 1].first)
                ++rank;
            t[std::size_t(high[i].second)] = static_cast<unsigned char>(rank);
        }
        return t;
    }();
    return table.data();
}

// Eight characters from `from` of a line in Windows-1252 bytes, each as its rank.
Digit byteDigit(const char *bytes, qsizetype length, qsizetype from, const unsigned char *ranks)
{
    Digit v = 0;
    if (from + 8 <= length)
        std::memcpy(&v, bytes + from, sizeof v);
    else if (from < length)
        std::memcpy(&v, bytes + from, std::size_t(length - from));
    constexpr Digit kHigh = 0x8080808080808080;
    if ((v & kHigh) == 0) {
        // Eight ASCII bytes: a to z raised at once. A byte's top bit is set in atLeastA from
        // 0x61 up and in pastZ from 0x7B up; no sum carries into the next byte.
        const Digit atLeastA = v + 0x1F1F1F1F1F1F1F1F;
        const Digit pastZ = v + 0x0505050505050505;
        v -= (atLeastA & ~pastZ & kHigh) >> 2;
    } else {
        unsigned char b[sizeof v];
        std::memcpy(b, &v, sizeof v);
        for (unsigned char &c : b)
            c = ranks[c];
        std::memcpy(&v, b, sizeof v);
    }
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    return v;
}

struct Line {
    Digit digit;      // the digit of the current step
    const void *text; // UTF-16 code units or Windows-1252 bytes, as the digits read them
    std::uint32_t length;
    std::uint32_t position; // in the unsorted list: equal lines keep this order
};

bool sameEight(const void *a, const void *b)
{
    std::uint64_t u, v;
    std::memcpy(&u, a, sizeof u);
    std::memcpy(&v, b, sizeof v);
    return u == v;
}

// Digits of four code units, read from the lines.
struct TextDigits {
    static const char16_t *units(const Line &l) { return static_cast<const char16_t *>(l.text); }
    static qsizetype start(qsizetype d) { return 4 * d; }
    Digit digit(const Line &l, qsizetype d) const { return textDigit(units(l), l.length, 4 * d); }
    void prefetch(const Line &l, qsizetype d) const { __builtin_prefetch(units(l) + 4 * d); }
    // Lines equal in their first `from` characters, compared from there on: 0 for equal ones.
    // Lines of a list often share most of their text (a price list's description, class and
    // seats): equal code units fold alike, so the stretch two lines share is passed four code
    // units at a step, and only where they differ are the characters folded.
    static int compareFrom(const Line &x, const Line &y, qsizetype from)
    {
        const char16_t *a = units(x), *b = units(y);
        const qsizetype n = std::min(x.length, y.length);
        for (qsizetype i = from; i < n; ++i) {
            while (i + 4 <= n && sameEight(a + i, b + i))
                i += 4;
            if (i >= n)
                break;
            const char16_t p = folded(a[i]), q = folded(b[i]);
            if (p != q)
                return p < q ? -1 : 1;
        }
        return 0;
    }
};

// Digits of eight characters, read from lines in Windows-1252 bytes, each byte as its place in
// the order; the same stretch of two lines is passed eight characters at a step.
struct ByteDigits {
    const unsigned char *ranks = byteRanks();

    static const char *bytes(const Line &l) { return static_cast<const char *>(l.text); }
    static qsizetype start(qsizetype d) { return 8 * d; }
    Digit digit(const Line &l, qsizetype d) const
    {
        return byteDigit(bytes(l), l.length, 8 * d, ranks);
    }
    void prefetch(const Line &l, qsizetype d) const { __builtin_prefetch(bytes(l) + 8 * d); }
    int compareFrom(const Line &x, const Line &y, qsizetype from) const
    {
        const char *a = bytes(x), *b = bytes(y);
        const qsizetype n = std::min(x.length, y.length);
        for (qsizetype i = from; i < n; ++i) {
            while (i + 8 <= n && sameEight(a + i, b + i))
                i += 8;
            if (i >= n)
                break;
            const unsigned char p = ranks[static_cast<unsigned char>(a[i])],
                                q = ranks[static_cast<unsigned char>(b[i])];
            if (p != q)
                return p < q ? -1 : 1;
        }
        return 0;
    }
};

template <typename Digits>
class RadixSort {
public:
    struct Range {
        qsizetype begin, n, d;
    };

    RadixSort(Digits digits, Line *lines, qsizetype count, std::pmr::memory_resource *memory)
        : m_digits(digits), m_lines(lines), m_spare(static_cast<std::size_t>(count), memory)
    {
    }

    // Sorts the ranges, and those they split into, to the end.
    void sort(std::vector<Range> ranges)
    {
        while (!ranges.empty()) {
            const Range r = ranges.back();
            ranges.pop_back();
            step(r, ranges);
        }
    }

    // Orders range r by its next digit: the runs of lines still equal are added to `more`.
    // Several threads may sort different ranges at once.
    void step(Range r, std::vector<Range> &more)
    {
        if (r.n < 2)
            return;
        Line *const a = m_lines + r.begin;
        if (r.n < kSmall) {
            const qsizetype d = r.d;
            std::sort(a, a + r.n,
                      [this, d](const Line &x, const Line &y) { return lessFrom(x, y, d); });
            return;
        }
        // The digits lie scattered in memory: fetching ahead of use hides the wait for each.
        constexpr qsizetype kAhead = 16;
        const Digit first = m_digits.digit(a[0], r.d);
        Digit differing = 0;
        for (qsizetype k = 0; k < r.n; ++k) {
            if (k + kAhead < r.n)
                m_digits.prefetch(a[k + kAhead], r.d);
            a[k].digit = m_digits.digit(a[k], r.d);
            differing |= a[k].digit ^ first;
        }
        if (differing != 0)
            sortByDigit(a, m_spare.data() + r.begin, r.n, differing);
        for (qsizetype i = 0; i < r.n;) {
            qsizetype j = i + 1;
            while (j < r.n && a[j].digit == a[i].digit)
                ++j;
            if (j - i > 1) {
                Line *const others = putEndedFirst(a + i, a + j, r.d);
                const qsizetype left = a + j - others;
                if (left > 1)
                    more.push_back({r.begin + (others - a), left, r.d + 1});
            }
            i = j;
        }
    }

private:
    static constexpr qsizetype kSmall = 32; // shorter ranges by comparison

    // Lines equal in their first d digits, compared from there on; equal lines by position.
    bool lessFrom(const Line &x, const Line &y, qsizetype d) const
    {
        if (const int c = m_digits.compareFrom(x, y, m_digits.start(d)))
            return c < 0;
        if (x.length != y.length)
            return x.length < y.length;
        return x.position < y.position;
    }

    // Lines equal in their first d + 1 digits: those that end there go first, in their order;
    // returns where the others begin.
    Line *putEndedFirst(Line *begin, Line *end, qsizetype d) const
    {
        const qsizetype last = m_digits.start(d + 1);
        Line *const others =
            std::partition(begin, end, [last](const Line &l) { return l.length <= last; });
        std::sort(begin, others, [](const Line &x, const Line &y) {
            return x.length != y.length ? x.length < y.length : x.position < y.position;
        });
        return others;
    }

    // Orders lines[0, n) by their digits, with spare[0, n) as room: a counting pass for each
    // byte set in `differing`, the least significant first.
    static void sortByDigit(Line *lines, Line *spare, qsizetype n, Digit differing)
    {
        Line *from = lines, *to = spare;
        for (int shift = 0; shift < 64; shift += 8) {
            if (((differing >> shift) & 0xFF) == 0)
                continue;
            std::array<std::uint32_t, 256> count{};
            for (qsizetype i = 0; i < n; ++i)
                ++count[(from[i].digit >> shift) & 0xFF];
            std::uint32_t sum = 0;
            for (std::uint32_t &c : count)
                sum += std::exchange(c, sum);
            for (qsizetype i = 0; i < n; ++i)
                to[count[(from[i].digit >> shift) & 0xFF]++] = from[i];
            std::swap(from, to);
        }
        if (from != lines)
            std::copy(from, from + n, lines);
    }

    Digits m_digits;
    Line *m_lines;
    std::pmr::vector<Line> m_spare;
};

// From this many lines on, the sort runs on two threads: the lines are first split by their
// first digits until no range holds more than an eighth of them, then each thread sorts about
// half of the ranges to the end. The ranges do not overlap, nor do the parts of the spare room
// they use.
constexpr qsizetype kParallelLines = 16384;

template <typename Digits>
void radixSort(Digits digits, Line *lines, qsizetype count, std::pmr::memory_resource *memory)
{
    using Sort = RadixSort<Digits>;
    using Range = typename Sort::Range;
    Sort sort(digits, lines, count, memory);
    if (count < kParallelLines) {
        sort.sort({{0, count, 0}});
        return;
    }
    std::vector<Range> split{{0, count, 0}}, ranges;
    while (!split.empty()) {
        const Range r = split.back();
        split.pop_back();
        if (r.n <= count / 8)
            ranges.push_back(r);
        else
            sort.step(r, split);
    }
    // The largest first, each to the thread with fewer lines so far.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range &x, const Range &y) { return x.n > y.n; });
    std::vector<Range> halves[2];
    qsizetype taken[2] = {0, 0};
    for (const Range &r : ranges) {
        const int h = taken[0] <= taken[1] ? 0 : 1;
        halves[h].push_back(r);
        taken[h] += r.n;
    }
    std::exception_ptr failed[2];
    runTogether(2, [&](int h) {
        try {
            sort.sort(std::move(halves[h]));
        } catch (...) {
            failed[h] = std::current_exception();
        }
    });
    for (const std::exception_ptr &e : failed)
        if (e)
            std::rethrow_exception(e);
}

// The places of the lines in the list order; line(i) gives the text and length of line i.
template <typename Digits, typename Text>
std::pmr::vector<std::uint32_t>
orderOf(qsizetype count, Digits digits, Text line,
        std::pmr::memory_resource *memory = std::pmr::get_default_resource())
{
    std::pmr::vector<Line> lines(static_cast<std::size_t>(count), memory);
    for (qsizetype i = 0; i < count; ++i) {
        const auto [text, length] = line(i);
        lines[std::size_t(i)] = {0, text, length, std::uint32_t(i)};
    }
    radixSort(digits, lines.data(), count, memory);
    std::pmr::vector<std::uint32_t> order(lines.size(), memory);
    for (std::size_t i = 0; i < lines.size(); ++i)
        order[i] = lines[i].position;
    return order;
}

template <typename T, typename Text>
void sortBy(QList<T> &items, Text line)
{
    // Places and lengths are kept in 32 bits; a list beyond that is sorted plainly.
    constexpr qsizetype kLimit = std::numeric_limits<std::uint32_t>::max();
    const bool fits = items.size() <= kLimit &&
                      std::all_of(items.cbegin(), items.cend(),
                                  [&](const T &item) { return line(item).size() <= kLimit; });
    if (!fits) {
        std::stable_sort(items.begin(), items.end(), [&](const T &x, const T &y) {
            return compareLines(line(x), line(y)) < 0;
        });
        return;
    }
    const std::pmr::vector<std::uint32_t> order =
        orderOf(items.size(), TextDigits{}, [&](qsizetype i) {
            const QString &s = line(items.at(i));
            return std::pair(reinterpret_cast<const char16_t *>(s.constData()),
                             std::uint32_t(s.size()));
        });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (std::uint32_t i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace

QString foldedKey(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(folded(c.unicode()));
    return r;
}

char16_t foldedUnit(char16_t c)
{
    return folded(c);
}

int compareLines(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = folded(a.at(i).unicode()), y = folded(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void sortLines(QStringList &lines)
{
    sortBy(lines, [](const QString &s) -> const QString & { return s; });
}

void sortLines(ListEntries &entries)
{
    sortBy(entries, [](const ListEntry &e) -> const QString & { return e.line; });
}

LineSorter::LineSorter(qsizetype expected, std::pmr::memory_resource *memory)
    : m_bytes(memory), m_lengths(memory)
{
    m_bytes.reserve(std::size_t(expected));
    m_lengths.reserve(std::size_t(expected));
}

void LineSorter::append(LineSorter &&other)
{
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
    m_lengths.insert(m_lengths.end(), other.m_lengths.begin(), other.m_lengths.end());
    other.m_bytes.clear();
    other.m_lengths.clear();
}

void LineSorter::add(const char *bytes, std::uint32_t length)
{
    if (m_bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many lines to sort");
    m_bytes.push_back(bytes);
    m_lengths.push_back(length);
}

std::pmr::vector<std::uint32_t> LineSorter::order(std::pmr::memory_resource *memory) const
{
    return orderOf(
        qsizetype(m_bytes.size()), ByteDigits{},
        [&](qsizetype i) { return std::pair(m_bytes[std::size_t(i)], m_lengths[std::size_t(i)]); },
        memory);
}

} // namespace lists
