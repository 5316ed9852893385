/*
 * Holds a list window's rows either as bytes built by a search or as texts made already. A row's
 * bytes are decoded only when its text is first asked for, and the result is kept in m_texts,
 * which grows only up to the highest row made. contains() searches the bytes themselves, so
 * find-next makes no texts for the rows it passes over.
 */
#include "core/lists/ListLines.h"

#include "core/codec/Cp1252.h"
#include "core/text/Text.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

namespace lists {

QString ListLines::text(qsizetype row) const
{
    const Line &l = m_lines[std::size_t(row)];
    // A row from assign() has null bytes and its text already in m_texts; a bytes row is decoded
    // once and then served from the cache.
    if (std::size_t(row) < m_texts.size() && !m_texts[std::size_t(row)].isNull())
        return m_texts[std::size_t(row)];
    if (!l.bytes)
        return QString();
    if (std::size_t(row) >= m_texts.size())
        m_texts.resize(std::size_t(row) + 1);
    QString made = cp1252::decode(l.bytes, int(l.length));
    m_texts[std::size_t(row)] = made;
    return made;
}

ListEntries ListLines::entries() const
{
    ListEntries all;
    all.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        all.append(entry(row));
    return all;
}

bool ListLines::contains(qsizetype row, const QString &lowered) const
{
    if (lowered.isEmpty())
        return false;
    const Line &l = m_lines[std::size_t(row)];
    if (!l.bytes)
        return text::LowerCase(text(row)).contains(lowered);
    // Every character of a line has its own byte in the code page: the text is sought among
    // the bytes, A to Z lowered as in the text. One the code page lacks is in no line.
    QByteArray wanted;
    wanted.reserve(lowered.size());
    for (QChar c : lowered) {
        bool ok = true;
        wanted.append(cp1252::encodeChar(c, &ok));
        if (!ok)
            return false;
    }
    if (qsizetype(l.length) < wanted.size())
        return false;
    QByteArray line(l.bytes, qsizetype(l.length));
    for (char &c : line)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return QByteArrayView(line).indexOf(wanted) >= 0;
}

void ListLines::assign(ListEntries entries)
{
    clear();
    m_lines.reserve(std::size_t(entries.size()));
    m_texts.reserve(std::size_t(entries.size()));
    for (ListEntry &e : entries) {
        m_lines.push_back({nullptr, e.record, 0});
        m_texts.push_back(std::move(e.line));
    }
}

void ListLines::removeAt(qsizetype row)
{
    m_lines.erase(m_lines.begin() + row);
    // m_texts may be shorter than the rows, since it reaches only the last row made, so it is
    // shortened only when it holds this row.
    if (std::size_t(row) < m_texts.size())
        m_texts.erase(m_texts.begin() + row);
}

void ListLines::clear(std::vector<mem::Pages> *spare)
{
    m_lines.clear();
    m_texts.clear();
    if (spare)
        std::move(m_held.begin(), m_held.end(), std::back_inserter(*spare));
    m_held.clear();
}

void ListLines::release(std::vector<mem::Pages> *spare)
{
    clear(spare);
    // clear() keeps the vectors' capacity; swapping them with empty vectors gives that room back.
    decltype(m_lines)().swap(m_lines);
    std::vector<QString>().swap(m_texts);
}

} // namespace lists
