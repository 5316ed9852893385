#include "core/lists/TextBlock.h"

#include "core/codec/Cp1252.h"

#include <limits>
#include <stdexcept>

namespace lists {

// Each text is followed by a NUL, as every QString's text is.
TextBlock::TextBlock(qsizetype texts, qsizetype units) : m_block(units + texts, Qt::Uninitialized)
{
    m_starts.reserve(std::size_t(texts));
}

TextBlock::~TextBlock()
{
    if (m_owners > 0)
        m_block.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(int(m_owners));
}

const char16_t *TextBlock::append(const char *bytes, qsizetype length)
{
    if (m_block.size() - m_used < length + 1)
        throw std::length_error("a text past its block");
    // Not shared yet: no copy.
    char16_t *at = reinterpret_cast<char16_t *>(m_block.data()) + m_used;
    cp1252::decodeInto(bytes, length, at);
    at[length] = u'\0';
    m_starts.push_back(m_used);
    m_used += length + 1;
    return at;
}

void TextBlock::done()
{
    m_block.resize(m_used);
    m_block.squeeze();
    m_starts.push_back(m_used); // where the last text's NUL ends
    // The texts are counted as owners at once: counting each as it is taken would wait, every
    // time, for the texts just written to reach memory.
    const qsizetype texts = qsizetype(m_starts.size()) - 1;
    if (texts >= std::numeric_limits<int>::max())
        throw std::length_error("too many texts for one block");
    if (texts > 0)
        m_block.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(int(texts));
    m_owners = texts;
}

QString TextBlock::take(qsizetype i)
{
    if (m_owners == 0)
        throw std::logic_error("a text taken twice or before the block is done");
    const qsizetype start = m_starts[std::size_t(i)];
    const qsizetype length = m_starts[std::size_t(i) + 1] - start - 1;
    // One of the block's owners, counted already, pointing at its own part. Any change to a
    // shared text copies it first, as for every QString, so no text can touch another.
    QString::DataPointer part(m_block.data_ptr().d_ptr(),
                              const_cast<char16_t *>(m_block.data_ptr().data()) + start, length);
    --m_owners;
    return QString(std::move(part));
}

} // namespace lists
