#include "core/lists/Order.h"

#include "core/codec/Cp1252.h"
#include "core/env/Memory.h"
#include "core/lists/Workers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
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
// A range is ordered by one counting pass over the first byte of its digit in which its lines
// differ; the runs that byte leaves go on from the next byte of the same digit: no comparisons
// to guess. The first digits of each line are read once, when the line is added, into its
// sort item; what a step moves is only a line's place and its current digit.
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

// A line as the sort knows it: the first kInlineDigits digits of its key are held in the item,
// read from the text once while it is at hand, instead of from the lines' texts scattered in
// memory at every step, which cost a wait for memory per line and step.
using Line = SortItem;
constexpr qsizetype kInline = SortItem::kInlineDigits;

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
    static qsizetype keyLength(const Line &l) { return l.length; }
    // Where in a line's text, in bytes, its key's character `c` lies.
    static qsizetype byteAt(qsizetype c) { return 2 * c; }
    // Lines of a list may share far more than the digits an item holds (a vehicle's type and
    // make and model, padded): a large range of them goes on by steps on digits read from the
    // texts, as comparisons would pass that stretch again and again.
    static constexpr bool kReadsOn = true;
    static Digit digit(const Line &l, qsizetype d) { return textDigit(units(l), l.length, 4 * d); }
    // How far from `from` lines equal up to there go on alike: where they first differ, or
    // where the shorter ends.
    static qsizetype alikeTo(const Line &x, const Line &y, qsizetype from)
    {
        const char16_t *a = units(x), *b = units(y);
        const qsizetype n = std::min(x.length, y.length);
        qsizetype i = from;
        while (i < n) {
            while (i + 4 <= n && sameEight(a + i, b + i))
                i += 4;
            if (i >= n || folded(a[i]) != folded(b[i]))
                break;
            ++i;
        }
        return std::min(i, n);
    }
    void fill(Line &l) const
    {
        for (qsizetype d = 0; d < kInline; ++d)
            l.key[d] = digit(l, d);
    }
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
// the order; the same stretch of two lines is passed eight characters at a step. The digits are
// those of the lines' keys (see SortKey): the labels every line has at the same places are left
// out, so the digits an item holds reach further into what tells lines apart.
struct ByteDigits {
    const SortKey *key;
    const unsigned char *ranks = byteRanks();

    static const char *bytes(const Line &l) { return static_cast<const char *>(l.text); }
    static qsizetype start(qsizetype d) { return 8 * d; }
    qsizetype keyLength(const Line &l) const { return qsizetype(l.length) - key->left(); }
    qsizetype byteAt(qsizetype c) const { return key->textAt(c); }
    // The labels left out of the key make a digit past those held costly to read: such ranges
    // are sorted by comparison.
    static constexpr bool kReadsOn = false;
    static Digit digit(const Line &, qsizetype) { return 0; }
    static qsizetype alikeTo(const Line &, const Line &, qsizetype from) { return from; }
    void fill(Line &l) const
    {
        constexpr qsizetype kBytes = 8 * kInline;
        char gathered[kBytes];
        const qsizetype length = key->gather(bytes(l), l.length, gathered, kBytes);
        for (qsizetype d = 0; d < kInline; ++d)
            l.key[d] = byteDigit(gathered, length, 8 * d, ranks);
    }
    // Lines whose keys are equal in their first `from` bytes, compared from there on.
    int compareFrom(const Line &x, const Line &y, qsizetype from) const
    {
        const char *a = bytes(x), *b = bytes(y);
        const qsizetype n = std::min(x.length, y.length);
        for (qsizetype i = key->textAt(from); i < n; ++i) {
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

// The item's digits, read once from its text while the text is at hand.
template <typename Digits>
void fillKey(const Digits &digits, Line &l)
{
    digits.fill(l);
}

// What a step of the sort moves: a line's place among the items and the digit the step reads.
// The items stay where they are; only these small ones are moved, and a line's item is read
// again only when its range goes on to the next digit.
struct Moved {
    Digit digit;
    std::uint32_t item;
};

template <typename Digits>
class RadixSort {
public:
    // Lines [begin, begin + n) are equal in their first d digits and in the top `known` bytes
    // of digit d; with known > 0 each holds digit d.
    struct Range {
        qsizetype begin, n, d;
        int known = 0;
    };

    // `moved` and `spare` hold `count` each: the order being made and the room each step moves
    // it through.
    RadixSort(Digits digits, const Line *items, Moved *moved, Moved *spare)
        : m_digits(digits), m_items(items), m_moved(moved), m_spare(spare)
    {
    }

    // Sorts the ranges, and those they split into, to the end.
    void sort(std::vector<Range> ranges)
    {
        std::vector<Range> small;
        while (!ranges.empty()) {
            const Range r = ranges.back();
            ranges.pop_back();
            if (r.n < 2)
                continue;
            if (byComparison(r))
                small.push_back(r);
            else
                step(r, ranges);
        }
        sortSmall(small);
    }

    // Short ranges, and ranges equal in every digit the items hold unless the digits past those
    // are read from the texts, are sorted by comparison (sortSmall), all others by steps.
    static bool byComparison(const Range &r)
    {
        return r.n < kSmall || (r.d >= kInline && !Digits::kReadsOn);
    }

    // Orders range r, one not sorted by comparison, by the first byte of its digit in which
    // its lines differ: the runs of lines still equal are added to `more`. Only that one byte
    // is counted and moved. Several threads may sort different ranges at once.
    void step(Range r, std::vector<Range> &more)
    {
        Q_ASSERT(!byComparison(r));
        Moved *const a = m_moved + r.begin;
        if (r.known == 0 && r.d >= kInline) {
            // Past the digits held, the stretch all the lines share is passed in one reading of
            // the texts rather than a step per digit. It stops a digit short, so that lines
            // ending just before it are put first as at any step.
            const Line &first = m_items[a[0].item];
            qsizetype alike = std::numeric_limits<qsizetype>::max();
            for (qsizetype k = 1; k < r.n && alike >= m_digits.start(r.d + 2); ++k)
                alike = std::min(alike,
                                 m_digits.alikeTo(first, m_items[a[k].item], m_digits.start(r.d)));
            r.d = std::max(r.d, alike / m_digits.start(1) - 1);
        }
        const qsizetype d = r.d;
        if (r.known == 0) {
            // The items lie scattered for all but the first step: fetching ahead of use hides
            // the wait for each.
            constexpr qsizetype kAhead = 16;
            if (d < kInline) {
                for (qsizetype k = 0; k < r.n; ++k) {
                    if (k + kAhead < r.n)
                        __builtin_prefetch(&m_items[a[k + kAhead].item].key[d]);
                    a[k].digit = m_items[a[k].item].key[d];
                }
            } else {
                const qsizetype at = m_digits.byteAt(m_digits.start(d));
                for (qsizetype k = 0; k < r.n; ++k) {
                    if (k + kAhead < r.n)
                        __builtin_prefetch(
                            static_cast<const char *>(m_items[a[k + kAhead].item].text) + at);
                    a[k].digit = m_digits.digit(m_items[a[k].item], d);
                }
            }
        }
        const Digit first = a[0].digit;
        Digit differing = 0;
        for (qsizetype k = 0; k < r.n; ++k)
            differing |= a[k].digit ^ first;
        differing &= ~Digit(0) >> (8 * r.known);
        if (differing == 0) {
            equalDigit(r, a, more);
            return;
        }
        const int byte = std::countl_zero(differing) / 8; // from the top
        const int shift = 56 - 8 * byte;
        std::array<std::uint32_t, 257> start{};
        for (qsizetype k = 0; k < r.n; ++k)
            ++start[((a[k].digit >> shift) & 0xFF) + 1];
        for (std::size_t v = 1; v < start.size(); ++v)
            start[v] += start[v - 1];
        std::array<std::uint32_t, 256> at;
        std::copy(start.begin(), start.end() - 1, at.begin());
        Moved *const spare = m_spare + r.begin;
        for (qsizetype k = 0; k < r.n; ++k)
            spare[at[(a[k].digit >> shift) & 0xFF]++] = a[k];
        std::copy(spare, spare + r.n, a);
        for (std::size_t v = 0; v < 256; ++v) {
            const qsizetype n = start[v + 1] - start[v];
            if (n < 2)
                continue;
            const Range run{r.begin + start[v], n, d, byte + 1};
            if (run.known == 8)
                equalDigit(run, m_moved + run.begin, more);
            else
                more.push_back(run);
        }
    }

private:
    static constexpr qsizetype kSmall = 32; // shorter ranges by comparison

    // The short ranges, by comparison. Their lines lie scattered in memory, and many of them
    // agree past the digits their items hold (one customer's bookings of one vehicle,
    // namesakes), so they are compared on their texts: each range's items, then texts, are
    // fetched a few ranges ahead, so that the waits for them overlap instead of following each
    // other comparison after comparison.
    void sortSmall(const std::vector<Range> &small) const
    {
        constexpr std::size_t kItemsAhead = 8, kTextsAhead = 4;
        const auto fetch = [&](std::size_t i, bool texts) {
            if (i >= small.size())
                return;
            const Range &r = small[i];
            const qsizetype from = m_digits.byteAt(m_digits.start(std::min(r.d + 1, kInline)));
            for (const Moved *m = m_moved + r.begin, *end = m + r.n; m != end; ++m) {
                const Line &l = m_items[m->item];
                if (texts)
                    __builtin_prefetch(static_cast<const char *>(l.text) + from);
                else
                    __builtin_prefetch(&l.key[std::min(r.d, kInline - 1)]);
            }
        };
        for (std::size_t i = 0; i < std::min(small.size(), kItemsAhead); ++i)
            fetch(i, false);
        for (std::size_t i = 0; i < std::min(small.size(), kTextsAhead); ++i)
            fetch(i, true);
        for (std::size_t i = 0; i < small.size(); ++i) {
            fetch(i + kItemsAhead, false);
            fetch(i + kTextsAhead, true);
            const Range &r = small[i];
            Moved *const a = m_moved + r.begin;
            std::sort(a, a + r.n, [this, d = r.d](const Moved &x, const Moved &y) {
                return lessFrom(m_items[x.item], m_items[y.item], d);
            });
        }
    }

    // A range whose lines are all equal in digit d: those that end there go first, the
    // others go on to the next digit.
    void equalDigit(const Range &r, Moved *a, std::vector<Range> &more) const
    {
        Moved *const others = putEndedFirst(a, a + r.n, r.d);
        const qsizetype left = a + r.n - others;
        if (left > 1)
            more.push_back({r.begin + (others - a), left, r.d + 1, 0});
    }

    // Lines equal in their first d digits, compared from there on; equal lines by position.
    bool lessFrom(const Line &x, const Line &y, qsizetype d) const
    {
        for (; d < kInline; ++d)
            if (x.key[d] != y.key[d])
                return x.key[d] < y.key[d];
        if (const int c = m_digits.compareFrom(x, y, m_digits.start(d)))
            return c < 0;
        if (x.length != y.length)
            return x.length < y.length;
        return x.position < y.position;
    }

    // Lines equal in their first d + 1 digits: those that end there go first, in their order;
    // returns where the others begin.
    Moved *putEndedFirst(Moved *begin, Moved *end, qsizetype d) const
    {
        const qsizetype last = m_digits.start(d + 1);
        Moved *const others = std::partition(begin, end, [this, last](const Moved &m) {
            return m_digits.keyLength(m_items[m.item]) <= last;
        });
        std::sort(begin, others, [this](const Moved &a, const Moved &b) {
            const Line &x = m_items[a.item], &y = m_items[b.item];
            return x.length != y.length ? x.length < y.length : x.position < y.position;
        });
        return others;
    }

    Digits m_digits;
    const Line *m_items;
    Moved *m_moved;
    Moved *m_spare;
};

// From this many lines on, the sort runs on two threads: the lines are first split by their
// first digits until no range holds more than an eighth of them, then both threads take those
// ranges, the largest first, a share at a time, until none is left. The ranges do not overlap,
// nor do the parts of the spare room they use.
constexpr qsizetype kParallelLines = 16384;
// The ranges are taken in shares of at least this part of the lines: a few small ranges sort
// together, their items fetched ahead.
constexpr qsizetype kShareParts = 64;

// The places of `items` in the list order, in `memory`, handed to `sorted`. `meanwhile`, when
// given, runs on the calling thread while a helper starts on the sort, which the calling thread
// joins after it; `sorted` runs on the thread that sorts the last lines, so a helper may run it
// while the calling thread is still busy meanwhile. Returns once both have run.
template <typename Digits>
void radixSort(Digits digits, const Line *items, qsizetype count, std::pmr::memory_resource *memory,
               const std::function<void()> &meanwhile,
               const std::function<void(std::pmr::vector<std::uint32_t> &&)> &sorted)
{
    using Sort = RadixSort<Digits>;
    using Range = typename Sort::Range;
    std::pmr::vector<Moved> moved(memory);
    moved.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        moved.push_back({0, std::uint32_t(i)}); // the first step reads its digits
    {
        // Each step writes the part it moves through before reading it: left as it comes.
        const std::size_t spareBytes = std::size_t(std::max<qsizetype>(count, 1)) * sizeof(Moved);
        const std::unique_ptr<Moved, std::function<void(Moved *)>> spare(
            static_cast<Moved *>(memory->allocate(spareBytes, alignof(Moved))),
            [&](Moved *p) { memory->deallocate(p, spareBytes, alignof(Moved)); });
        Sort sort(digits, items, moved.data(), spare.get());
        const auto finish = [&] {
            std::pmr::vector<std::uint32_t> order(memory);
            order.reserve(moved.size());
            for (const Moved &m : moved)
                order.push_back(m.item);
            sorted(std::move(order));
        };
        if (count < kParallelLines) {
            if (meanwhile)
                meanwhile();
            sort.sort({{0, count, 0, 0}});
            finish();
        } else {
            // The first thread there splits the lines: the helper, unless the calling thread
            // has nothing to do meanwhile or no helper could be had.
            std::vector<std::vector<Range>> shares;
            const auto splitIntoShares = [&] {
                std::vector<Range> split{{0, count, 0, 0}}, ranges;
                while (!split.empty()) {
                    const Range r = split.back();
                    split.pop_back();
                    if (r.n <= count / 8 || Sort::byComparison(r))
                        ranges.push_back(r);
                    else
                        sort.step(r, split);
                }
                // The largest first: whichever thread is free takes the next share, so
                // neither waits for the other at the end, and the calling thread may come late.
                std::sort(ranges.begin(), ranges.end(),
                          [](const Range &x, const Range &y) { return x.n > y.n; });
                qsizetype in = 0;
                for (const Range &r : ranges) {
                    if (shares.empty() || in >= count / kShareParts) {
                        shares.emplace_back();
                        in = 0;
                    }
                    shares.back().push_back(r);
                    in += r.n;
                }
            };
            std::once_flag split;
            std::atomic<std::size_t> next = 0, left = 0;
            std::exception_ptr failed[2];
            runTogether(2, [&](int h) {
                try {
                    if (h == 0 && meanwhile)
                        meanwhile();
                    std::call_once(split, [&] {
                        splitIntoShares();
                        left = shares.size();
                    });
                    // A share that throws is never counted: then nothing is finished.
                    for (std::size_t i; (i = next.fetch_add(1)) < shares.size();) {
                        sort.sort(std::move(shares[i]));
                        if (left.fetch_sub(1) == 1)
                            finish();
                    }
                } catch (...) {
                    failed[h] = std::current_exception();
                }
            });
            for (const std::exception_ptr &e : failed)
                if (e)
                    std::rethrow_exception(e);
        }
    }
}

template <typename Digits>
std::pmr::vector<std::uint32_t> radixSort(Digits digits, const Line *items, qsizetype count,
                                          std::pmr::memory_resource *memory)
{
    std::pmr::vector<std::uint32_t> order(memory);
    radixSort(digits, items, count, memory, {},
              [&](std::pmr::vector<std::uint32_t> &&sorted) { order = std::move(sorted); });
    return order;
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
        Line &l = lines[std::size_t(i)];
        l.text = text;
        l.length = length;
        l.position = std::uint32_t(i);
        fillKey(digits, l);
    }
    return radixSort(digits, lines.data(), count, memory);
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
    // The sort's work, a hundred bytes a line, is written through once: in large pages, so a
    // list of tens of thousands of lines does not stop at every small page of fresh memory.
    const std::size_t work =
        mem::Pages::sizeFor(std::size_t(items.size()) * (sizeof(SortItem) + 40) + 4096);
    const mem::Pages room(work);
    std::pmr::monotonic_buffer_resource memory(room.data(), room.size(),
                                               std::pmr::new_delete_resource());
    std::pmr::vector<std::uint32_t> order = orderOf(
        items.size(), TextDigits{},
        [&](qsizetype i) {
            const QString &s = line(items.at(i));
            return std::pair(reinterpret_cast<const char16_t *>(s.constData()),
                             std::uint32_t(s.size()));
        },
        &memory);
    // The items are put in that order where they are, cycle by cycle, rather than moved into a
    // second list as large: a place done is marked by pointing at itself.
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        T held = std::move(items[qsizetype(start)]);
        std::size_t at = start;
        for (std::size_t from = order[at]; from != start; from = order[at]) {
            items[qsizetype(at)] = std::move(items[qsizetype(from)]);
            order[at] = std::uint32_t(at);
            at = from;
        }
        items[qsizetype(at)] = std::move(held);
        order[at] = std::uint32_t(at);
    }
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

void LineSorter::append(LineSorter &&other)
{
    if (other.m_size > m_capacity - m_size)
        throw std::length_error("too many lines to sort");
    std::memmove(static_cast<void *>(m_room + m_size), other.m_room,
                 std::size_t(other.m_size) * sizeof(SortItem));
    m_size += other.m_size;
    other.m_size = 0;
}

void LineSorter::add(const char *bytes, std::uint32_t length, std::uint32_t tag)
{
    if (m_size >= m_capacity)
        throw std::length_error("too many lines to sort");
    SortItem &l = m_room[m_size];
    l.text = bytes;
    l.length = length;
    l.position = tag;
    // Read now, while the line just written is in the cache.
    fillKey(ByteDigits{&m_key}, l);
    ++m_size;
}

void LineSorter::sort(std::pmr::memory_resource *memory, const std::function<void()> &meanwhile,
                      const std::function<void()> &sorted)
{
    m_order.reset();
    radixSort(ByteDigits{&m_key}, m_room, m_size, memory, meanwhile,
              [&](std::pmr::vector<std::uint32_t> &&order) {
                  m_order.emplace(std::move(order));
                  if (sorted)
                      sorted();
              });
}

SortKey::SortKey(const std::vector<Stretch> &labels)
{
    // The kept stretches between the labels, then the rest of the line from the last label on.
    m_kept.clear();
    qsizetype key = 0, text = 0;
    for (const Stretch &label : labels) {
        if (label.from > text)
            m_kept.push_back({key, text, label.from - text});
        key += label.from - text;
        text = label.from + label.length;
        m_left += label.length;
    }
    m_kept.push_back({key, text, std::numeric_limits<qsizetype>::max() / 2});
}

qsizetype SortKey::textAt(qsizetype key) const
{
    for (const Kept &k : m_kept)
        if (key < k.key + k.length)
            return k.text + std::max<qsizetype>(0, key - k.key);
    return key + m_left;
}

qsizetype SortKey::gather(const char *line, qsizetype length, char *out, qsizetype room) const
{
    qsizetype written = 0;
    for (const Kept &k : m_kept) {
        if (written >= room || k.text >= length)
            break;
        const qsizetype n = std::min({k.length, length - k.text, room - written});
        std::memcpy(out + written, line + k.text, std::size_t(n));
        written += n;
    }
    return written;
}

} // namespace lists
