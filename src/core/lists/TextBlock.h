#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// Many texts made at once, as the lines of a search, in one block of memory. Each text is a
// QString of its own for every use (copied, changed, kept), but all of them share the block and
// its one count of owners: making them needs no allocation each, and dropping them touches one
// counter instead of freeing tens of thousands of pieces. The block goes with its last text.
namespace lists {

class TextBlock {
public:
    // Room for at most `texts` texts totalling at most `units` UTF-16 code units.
    TextBlock(qsizetype texts, qsizetype units);
    ~TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    // Decodes Windows-1252 bytes as the next text, and returns where it lies until done().
    const char16_t *append(const char *bytes, qsizetype length);
    // The texts are all there: the room left is given back, and the texts may be taken.
    void done();
    // Text i (0 for the first appended) as a QString, once for each text, after done().
    QString take(qsizetype i);

private:
    QString m_block; // holds the block until the texts own it
    qsizetype m_used = 0;
    std::vector<qsizetype> m_starts;
    qsizetype m_owners = 0; // the texts counted as owners but not taken yet
};

} // namespace lists
