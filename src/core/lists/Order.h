#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory_resource>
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

// The lines of a search, put in the list order as they come from the archive. Each line is
// given as its Windows-1252 bytes, one per character, which the sort reads in place of texts:
// the lines must stay where they are until order() returns.
class LineSorter {
public:
    // Room for `expected` lines (more may come), taken from `memory`.
    explicit LineSorter(qsizetype expected = 0,
                        std::pmr::memory_resource *memory = std::pmr::get_default_resource());
    void add(const char *bytes, std::uint32_t length);
    const char *bytes(std::uint32_t i) const { return m_bytes[i]; }
    std::uint32_t length(std::uint32_t i) const { return m_lengths[i]; }
    qsizetype size() const { return qsizetype(m_bytes.size()); }
    // The lines of `other` after these, as if added here.
    void append(LineSorter &&other);
    // The places of the lines (0 for the first added) in the order sortLines() gives, equal
    // lines in the order added; the sort's work and the places in `memory`.
    std::pmr::vector<std::uint32_t>
    order(std::pmr::memory_resource *memory = std::pmr::get_default_resource()) const;

private:
    std::pmr::vector<const char *> m_bytes;
    std::pmr::vector<std::uint32_t> m_lengths;
};

} // namespace lists

Q_DECLARE_TYPEINFO(lists::ListEntry, Q_RELOCATABLE_TYPE);
