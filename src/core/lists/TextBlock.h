#pragma once

#include <QString>

#include <cstddef>

// Many texts made at once, as the lines of a search, in one block of memory. Each text is a
// QString of its own for every use (copied, changed, kept), but all of them share the block and
// its one count of owners: making them needs no allocation each, and dropping them touches one
// counter instead of freeing tens of thousands of pieces. The block goes with its last text.
//
// The texts are written into the block first, by one or more writers on parts of it (on
// different threads if need be); finish() then makes them readable, done() gives back the
// room left, and each text is taken once as a QString.
namespace lists {

// Asks the system to back the whole large pages inside a block of fresh memory with large
// pages, before anything is written there: a block of many lines is then paid for with one
// page fault every 2 MiB instead of one every 4 KiB the first time it is written, which is most
// of the first fill's cost. Nothing happens where the system has no such pages.
void adviseLargePages(void *start, std::size_t bytes);

// The size of a large page. A block that should lie in large pages only starts at a multiple of
// it and is a multiple of it long: the ends of an unaligned block would stay in small pages,
// and on a virtual machine each of their page faults costs as much as writing the whole block.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

class TextBlock {
public:
    // Each text takes whole blocks of kBlock code units, with its NUL (every QString's text
    // has one) and zeros after it.
    static constexpr qsizetype kBlock = 16;
    static qsizetype roomFor(qsizetype length) { return (length + kBlock) / kBlock * kBlock; }

    // Room for `units` code units, texts' room included. With `kept`, the block is the one it
    // holds when nothing else uses it any more and it has the room, and kept holds the block
    // again after done(): a window that fills its list again and again writes into the same
    // memory instead of fetching fresh pages from the system for every fill.
    explicit TextBlock(qsizetype units, QString *kept = nullptr);
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Writes texts into units [from, to) of the block, one after the other.
    class Writer {
    public:
        Writer(TextBlock &block, qsizetype from, qsizetype to);
        // Decodes Windows-1252 bytes as the next text and returns where it starts.
        qsizetype append(const char *bytes, qsizetype length);
        qsizetype end() const { return m_at; } // past the last text written

    private:
        char16_t *m_base;
        qsizetype m_at, m_to;
    };

    // The texts written, from now on readable; text(start) is where one lies until done().
    void finish();
    const char16_t *text(qsizetype start) const { return m_base + start; }
    // Gives back the room past `end` when it is large, and makes `texts` texts ready to take.
    void done(qsizetype end, qsizetype texts);
    // The text at `start` as a QString, once for each text, after done().
    QString take(qsizetype start, qsizetype length);
    // The same for the text that lay at `text` before done().
    QString take(const char16_t *text, qsizetype length) { return take(text - m_written, length); }

private:
    QString m_block; // holds the block until the texts own it
    QString *m_kept;
    char16_t *m_base;
    const char16_t *m_written; // where the texts were written
    qsizetype m_aligned;       // the first unit at an aligned place (a large page's start)
};

} // namespace lists
