#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory_resource>
#include <optional>
#include <vector>

namespace lists {

// One line of a list and the record it was built from. The number stays outside the text, so a
// pick reads the very record the clerk chose even when another record gives an equal line.
struct ListEntry {
    QString line;
    qint64 record = 0; // 1-based; 0 for a line that stands for no record
};
using ListEntries = QList<ListEntry>;

// The order of the list windows: character by character, the letters a to z taken as A to Z
// (so "_" comes after every letter and "È" after "_"), every other character by its UTF-16
// code; a text that begins a longer one comes first. Negative, zero or positive.
int compareLines(const QString &a, const QString &b);

// The text with a to z turned into A to Z: plain comparisons of such keys follow that order, so
// a large sort folds each text once instead of at every comparison.
QString foldedKey(const QString &s);
// One code unit folded the same way.
char16_t foldedUnit(char16_t c);

// Sort by that order; equal lines keep the order they had (file order).
void sortLines(QStringList &lines);
void sortLines(ListEntries &entries);

// What the sort of a list's lines reads of each line: the line without the labels every line
// has at the same places before anything that varies in length. Such labels never tell two
// lines apart, so leaving them out keeps the order and lets the few characters the sort holds
// of each line reach further into the values.
class SortKey {
public:
    struct Stretch {
        qsizetype from, length; // in the line
    };
    // Every line; `labels` in line order, each lying at the same place in every line.
    SortKey() = default;
    explicit SortKey(const std::vector<Stretch> &labels);

    // The characters of the key left out (each line is that much longer than its key).
    qsizetype left() const { return m_left; }
    // The place in the line of the key's character `key`.
    qsizetype textAt(qsizetype key) const;
    // The first characters of the key of `line` (at most `room`) at `out`; returns how many.
    qsizetype gather(const char *line, qsizetype length, char *out, qsizetype room) const;

private:
    struct Kept {
        qsizetype key, text, length;
    };
    std::vector<Kept> m_kept{{0, 0, std::numeric_limits<qsizetype>::max() / 2}};
    qsizetype m_left = 0;
};

// A line as the sort of a list moves it. Its first kInlineDigits digits of eight characters
// are held in the item (see Order.cpp), so the sort reads the line's own text only where lines
// are still equal past them.
struct SortItem {
    static constexpr int kInlineDigits = 7;
    std::uint64_t key[kInlineDigits];
    const void *text; // UTF-16 code units or Windows-1252 bytes
    std::uint32_t length;
    std::uint32_t position; // grows in the order added: equal lines keep this order
};

// The lines of a search, put in the list order as they come from the archive. Each line is
// given as its Windows-1252 bytes, one per character, which the sort reads in place of texts:
// the lines must stay where they are until the sorter is gone. The sorter writes its items in
// room of the caller's, so the parts of one pass can write theirs side by side in one block.
class LineSorter {
public:
    // Room for `capacity` items at `room`; an item added beyond throws std::length_error. The
    // lines are ordered by `key`, which tells what in them varies.
    LineSorter(SortItem *room, qsizetype capacity, SortKey key = {})
        : m_room(room), m_capacity(capacity), m_key(std::move(key))
    {
    }
    // `tag` grows with every line added, here and in the sorters appended: equal lines keep
    // the order of their tags (a pass gives the record number).
    void add(const char *bytes, std::uint32_t length, std::uint32_t tag);
    qsizetype size() const { return m_size; }
    // The lines of `other` after these, as if added here. Its items are moved down into this
    // room, which must hold them all; `other` is left empty.
    void append(LineSorter &&other);
    // Puts the lines in the order sortLines() gives, equal lines in the order of their tags;
    // the sort's work in `memory`. Then line k of the list is bytes(k), length(k), and tag(k)
    // is the tag it was added with. `meanwhile`, when given, runs on the calling thread while
    // the helpers sort; it must not touch the lines. `sorted`, when given, runs as soon as the
    // order is there, maybe on a helper while `meanwhile` still runs: the two must not touch
    // the same things. Both have run when this returns.
    void sort(std::pmr::memory_resource *memory = std::pmr::get_default_resource(),
              const std::function<void()> &meanwhile = {},
              const std::function<void()> &sorted = {});
    // Calls visit(bytes, length, tag) for every line in list order, each line's item fetched
    // a few lines ahead: the items of the list order lie scattered. A visit that reads the
    // lines' bytes (kReadsBytes) has them fetched half as far ahead, as they lie scattered too.
    template <bool kReadsBytes = false, typename Visit>
    void inOrder(Visit &&visit) const
    {
        constexpr std::size_t kAhead = 16, kBytesAhead = 8;
        const std::pmr::vector<std::uint32_t> &order = *m_order;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (k + kAhead < order.size())
                __builtin_prefetch(&m_room[order[k + kAhead]]);
            if (kReadsBytes && k + kBytesAhead < order.size()) {
                const SortItem &next = m_room[order[k + kBytesAhead]];
                const char *bytes = static_cast<const char *>(next.text);
                __builtin_prefetch(bytes);
                __builtin_prefetch(bytes + 64);
            }
            const SortItem &l = m_room[order[k]];
            visit(static_cast<const char *>(l.text), l.length, l.position);
        }
    }
    const char *bytes(qsizetype k) const { return static_cast<const char *>(sorted(k).text); }
    std::uint32_t length(qsizetype k) const { return sorted(k).length; }
    std::uint32_t tag(qsizetype k) const { return sorted(k).position; }

private:
    const SortItem &sorted(qsizetype k) const { return m_room[(*m_order)[std::size_t(k)]]; }

    SortItem *m_room;
    qsizetype m_capacity;
    qsizetype m_size = 0;
    SortKey m_key;
    std::optional<std::pmr::vector<std::uint32_t>> m_order; // after sort(): the list order
};

} // namespace lists

Q_DECLARE_TYPEINFO(lists::ListEntry, Q_RELOCATABLE_TYPE);
