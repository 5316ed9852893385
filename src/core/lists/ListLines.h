#pragma once

#include "core/env/Memory.h"
#include "core/lists/Order.h"

#include <QString>

#include <cstdint>
#include <vector>

// The lines a list window shows, in list order: the record of each and its text. The lines of
// a search are kept as the Windows-1252 bytes the search built from the records it read, one
// byte per character, and each becomes a text only when it is first drawn, found, printed or
// picked; that text is kept. So a search that lists 50,000 records makes the texts of the few
// lines on screen, and every text made later is the one the record gave at the search, whatever
// another desk changed since.
namespace lists {

class ListLines {
public:
    ListLines() = default;
    ListLines(ListLines &&) noexcept = default;
    ListLines &operator=(ListLines &&) noexcept = default;
    ListLines(const ListLines &) = delete;
    ListLines &operator=(const ListLines &) = delete;

    qsizetype size() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    qint64 record(qsizetype row) const { return m_lines[std::size_t(row)].record; }
    // The text of the row, made the first time it is asked for.
    QString text(qsizetype row) const;
    ListEntry entry(qsizetype row) const { return {text(row), record(row)}; }
    // Every line, its text made.
    ListEntries entries() const;
    // True when the row's text with A to Z lowered contains `lowered` (an empty one never):
    // find-next's test, which makes no text for the lines it only passes over.
    bool contains(qsizetype row, const QString &lowered) const;

    // Lines whose texts are made already, in this order.
    void assign(ListEntries entries);
    void removeAt(qsizetype row);
    // No lines; the room of the rows stays for the next lines. The memory of the lines'
    // bytes goes to `spare` (or back to the system when there is none).
    void clear(std::vector<mem::Pages> *spare = nullptr);
    // No lines, and the room of the rows given back.
    void release(std::vector<mem::Pages> *spare = nullptr);

    // For the passes that build the lines: a line of `length` bytes at `bytes`, which stay
    // where they are while the lines are kept (in memory the lines hold, see hold()).
    void appendBytes(const char *bytes, std::uint32_t length, qint64 record)
    {
        m_lines.push_back({bytes, record, length});
    }
    void reserve(qsizetype lines) { m_lines.reserve(std::size_t(lines)); }
    void hold(mem::Pages pages) { m_held.push_back(std::move(pages)); }

private:
    struct Line {
        const char *bytes; // null: the text is in m_texts, made already
        qint64 record;
        std::uint32_t length;
    };
    // A long list's rows are written through once: in large pages of their own.
    std::vector<Line, mem::LargeAllocator<Line>> m_lines;
    // By row, as they are made: up to the last row made, so drawing the first screen of a long
    // list makes room for its rows only.
    mutable std::vector<QString> m_texts;
    std::vector<mem::Pages> m_held; // where the lines' bytes lie
};

} // namespace lists
