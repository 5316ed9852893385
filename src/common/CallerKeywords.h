#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <cstddef>

// A dialog that keeps a table of caller keywords, each entry with a `keyword` member and what that
// keyword means (the planner's day dialog and its 366 cells), looks it up here: the keyword
// compared whole and exactly, in table order.
namespace keywords {

// The entry whose keyword is keyword, or null for nobody's keyword.
template <class Entry, std::size_t N>
const Entry *find(const Entry (&table)[N], const QString &keyword)
{
    for (const Entry &e : table)
        if (keyword == QLatin1String(e.keyword))
            return &e;
    return nullptr;
}

// The keywords in the order they are compared.
template <class Entry, std::size_t N>
QStringList all(const Entry (&table)[N])
{
    QStringList out;
    for (const Entry &e : table)
        out << QLatin1String(e.keyword);
    return out;
}

} // namespace keywords
