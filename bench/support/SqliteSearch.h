#pragma once

// The references the archive searches are measured against: a raw sequential read of the
// archive, and SQLite selecting the same rows with LIKE and building the same lines.

#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/records/RecordLayout.h"

#include <QString>
#include <QStringList>

#include <span>
#include <utility>
#include <vector>

namespace bench {

// One archive and its searches.
struct Case {
    const char *name;
    const records::RecordLayout &layout;
    std::span<const lists::Column> line;
    QStringList filterFields;                 // the window's ten filters, in order
    std::vector<std::pair<int, QString>> set; // filter index, typed text
};

// The typed texts of the case's filters, empty where none is set.
QStringList texts(const Case &c);
// Reads the archive in large blocks touching every record; the median of `repetitions`.
double rawSequentialRead(const QString &path, int recordSize, int repetitions);
// The same rows in a table whose columns are the fields the lines and filters read.
void buildDatabase(const Case &c, const QString &archive, const QString &database);
// The rows whose filled filters all occur (a plain AND), their lines built with the same
// column rules, in the same order.
lists::ListEntries sqliteSearch(const Case &c, const QString &database);
// SQLite's own part of it: the same rows stepped through, every column read, no line built.
qsizetype sqliteRows(const Case &c, const QString &database);

} // namespace bench
