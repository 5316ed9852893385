#include "core/lists/Order.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lists {
namespace {

inline char16_t folded(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// The lines are sorted by three-way radix quicksort: each step looks at one digit of a range
// of lines, so a long beginning many lines share (a make and model, a surname) is read once per
// line rather than once per comparison. A digit is three folded characters, each shifted up by
// one so that 0 stands for "past the end" and a beginning sorts before what goes on.
struct Item {
    const char16_t *text;
    qsizetype length;
    qsizetype position;      // in the unsorted list: equal lines keep this order
    std::uint64_t digit = 0; // the digit of the current pass
};

constexpr int kPerDigit = 3;
constexpr int kBits = 17;
constexpr std::uint64_t kLast = (std::uint64_t(1) << kBits) - 1;

inline std::uint64_t digit(const Item &item, qsizetype d)
{
    std::uint64_t v = 0;
    const qsizetype from = d * kPerDigit;
    for (int k = 0; k < kPerDigit; ++k) {
        const qsizetype i = from + k;
        v = (v << kBits) | (i < item.length ? std::uint64_t(folded(item.text[i])) + 1 : 0);
    }
    return v;
}

bool lessFrom(const Item &x, const Item &y, qsizetype d)
{
    for (;; ++d) {
        const std::uint64_t a = digit(x, d), b = digit(y, d);
        if (a != b)
            return a < b;
        if ((a & kLast) == 0)
            return x.position < y.position;
    }
}

void radixQuicksort(Item *items, qsizetype n, qsizetype d, bool digitsReady)
{
    while (n > 1) {
        if (n < 12) {
            std::sort(items, items + n,
                      [d](const Item &x, const Item &y) { return lessFrom(x, y, d); });
            return;
        }
        // The digits of the range first: the lines lie scattered in memory, and fetching
        // ahead of use hides the wait for each one.
        constexpr qsizetype kAhead = 8;
        for (qsizetype k = 0; k < n && !digitsReady; ++k) {
            if (k + kAhead < n)
                __builtin_prefetch(items[k + kAhead].text + d * kPerDigit);
            items[k].digit = digit(items[k], d);
        }
        digitsReady = true; // the ranges below and above the pivot keep theirs
        // Median of three digits as the pivot.
        const std::uint64_t a = items[0].digit, b = items[n / 2].digit, c = items[n - 1].digit;
        const std::uint64_t pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
        qsizetype lt = 0, i = 0, gt = n;
        while (i < gt) {
            const std::uint64_t v = items[i].digit;
            if (v < pivot)
                std::swap(items[lt++], items[i++]);
            else if (v > pivot)
                std::swap(items[i], items[--gt]);
            else
                ++i;
        }
        radixQuicksort(items, lt, d, true);
        if ((pivot & kLast) == 0) {
            // The lines of the middle range ended within this digit: they are equal, and keep
            // their original order.
            std::sort(items + lt, items + gt,
                      [](const Item &x, const Item &y) { return x.position < y.position; });
        } else {
            radixQuicksort(items + lt, gt - lt, d + 1, false);
        }
        items += gt;
        n -= gt;
    }
}

std::vector<qsizetype> sortedOrder(const QList<QString> &lines)
{
    std::vector<Item> items;
    items.reserve(std::size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        items.push_back(
            {reinterpret_cast<const char16_t *>(lines[i].constData()), lines[i].size(), i});
    radixQuicksort(items.data(), qsizetype(items.size()), 0, false);
    std::vector<qsizetype> order;
    order.reserve(items.size());
    for (const Item &item : items)
        order.push_back(item.position);
    return order;
}

template <typename T, typename Line>
void sortBy(QList<T> &items, Line line)
{
    QList<QString> texts;
    texts.reserve(items.size());
    for (const T &item : items)
        texts.append(line(item)); // shared, not copied
    const std::vector<qsizetype> order = sortedOrder(texts);
    QList<T> sorted;
    sorted.reserve(items.size());
    for (qsizetype i : order)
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

} // namespace lists
