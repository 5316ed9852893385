#include "core/lists/Order.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace lists {
namespace {

inline char16_t folded(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// The folded copy is made once per line: a sort compares each line many times.
QString foldedCopy(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(folded(c.unicode()));
    return r;
}

inline int compareFolded(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = 0; i < n; ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The order of the lines' positions, stable, by their folded keys.
std::vector<qsizetype> sortedOrder(const QList<QString> &keys)
{
    std::vector<qsizetype> order(std::size_t(keys.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype x, qsizetype y) { return compareFolded(keys[x], keys[y]) < 0; });
    return order;
}

template <typename T, typename Line>
void sortBy(QList<T> &items, Line line)
{
    QList<QString> keys;
    keys.reserve(items.size());
    for (const T &item : items)
        keys.append(foldedCopy(line(item)));
    const std::vector<qsizetype> order = sortedOrder(keys);
    QList<T> sorted;
    sorted.reserve(items.size());
    for (qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace

QString foldedKey(const QString &s)
{
    return foldedCopy(s);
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
