/*
 * Builds the SQLite references an archive search is timed against. buildDatabase must run first:
 * it copies each fixed-size record of the archive into table t, one TEXT column per name columnsOf
 * returns, keyed by record number from 1. sqliteRows and sqliteSearch then open that file
 * read-only through Query and run the same SELECT; sqliteRows only steps and reads the rows, while
 * sqliteSearch builds each list line from the result columns and sorts the entries. columnsOf
 * fixes one column order for table, query and lines.
 */
#include "support/SqliteSearch.h"

#include "core/records/Record.h"
#include "core/text/Text.h"
#include "support/Bench.h"
#include "support/Rounds.h"

#include <QFile>

#include <sqlite3.h>

#include <cstdio>

namespace bench {

namespace {

// Every field a line or a filter reads, once, in a fixed order.
QStringList columnsOf(const Case &c)
{
    // Label columns read no field. Example: line columns (A, none) and (B, A) with filters C and A
    // give A, B, C.
    QStringList columns;
    for (const lists::Column &col : c.line) {
        if (col.kind == lists::Column::Label)
            continue;
        for (const char *f : {col.text, col.second})
            if (f && !columns.contains(QLatin1String(f)))
                columns << QLatin1String(f);
    }
    for (const QString &f : c.filterFields)
        if (!columns.contains(f))
            columns << f;
    return columns;
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

} // namespace

QStringList texts(const Case &c)
{
    // One empty string per filter; each set entry overwrites its index, which must lie within
    // filterFields.
    QStringList t(c.filterFields.size());
    for (const auto &[i, text] : c.set)
        t[i] = text;
    return t;
}

double rawSequentialRead(const QString &path, int recordSize, int repetitions)
{
    QByteArray buffer; // kept from read to read
    return medianMs(
        repetitions, [&] { rawRead(path, recordSize, buffer); }, 3);
}

// The same rows in a table whose columns are the fields the lines and filters read.
void buildDatabase(const Case &c, const QString &archive, const QString &database)
{
    const QStringList columns = columnsOf(c);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK)
        qFatal("cannot create the database");
    // An existing table t makes this fail and end the run, so the database file must not hold one
    // already.
    exec(db, ("CREATE TABLE t (n INTEGER PRIMARY KEY, " + columns.join(" TEXT, ") + " TEXT)")
                 .toUtf8()
                 .constData());
    // All inserts run in one transaction, committed at the end.
    exec(db, "BEGIN");
    QStringList marks(columns.size(), QStringLiteral("?"));
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(
        db,
        ("INSERT INTO t (n, " + columns.join(", ") + ") VALUES (?, " + marks.join(", ") + ")")
            .toUtf8()
            .constData(),
        -1, &insert, nullptr);
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the archive");
    records::Record r(c.layout);
    // n starts at 1 and names the record by its place in the archive; a final record shorter than
    // the layout is dropped by the break below.
    for (qint64 n = 1;; ++n) {
        const QByteArray bytes = file.read(c.layout.size());
        if (bytes.size() < c.layout.size())
            break;
        r.setBytes(bytes);
        sqlite3_bind_int64(insert, 1, n);
        // Parameter 1 holds n, so column i binds at i + 2; SQLITE_TRANSIENT makes SQLite copy the
        // text, since value is destroyed each pass.
        for (int i = 0; i < columns.size(); ++i) {
            const QByteArray value = r.get(columns[i]).toUtf8();
            sqlite3_bind_text(insert, i + 2, value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("insert failed");
        // Reset lets the one prepared statement take the next record; every parameter is bound
        // again.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

namespace {

// The query of a search: every filled filter must occur (a plain AND), LIKE folding A to Z as
// the search does.
struct Query {
    Query(const Case &c, const QString &database)
    {
        const QStringList columns = columnsOf(c);
        QStringList hits;
        for (const auto &[i, text] : c.set) {
            // Parameters are numbered in the order of c.set, the same order patterns is filled and
            // bound below.
            hits << c.filterFields[i] + " LIKE ? ESCAPE '\\'";
            QString escaped = text;
            // Backslash is escaped first, so the backslashes added before % and _ are not doubled.
            // Example: 5%_a\b becomes 5\%\_a\\b, and the pattern %5\%\_a\\b% finds it anywhere in
            // the field.
            escaped.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
            patterns << ("%" + escaped + "%").toUtf8();
        }
        QString sql = "SELECT n, " + columns.join(", ") + " FROM t";
        // With no filter set the query has no WHERE and returns every row.
        if (!hits.isEmpty())
            sql += " WHERE " + hits.join(" AND ");
        if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK)
            qFatal("cannot open the database");
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &query, nullptr) != SQLITE_OK)
            qFatal("sqlite: %s", sqlite3_errmsg(db));
        // SQLITE_STATIC leaves the texts in patterns, a member that outlives the statement
        // finalized in the destructor.
        for (int i = 0; i < patterns.size(); ++i)
            sqlite3_bind_text(query, i + 1, patterns[i].constData(), int(patterns[i].size()),
                              SQLITE_STATIC);
    }
    ~Query()
    {
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    QList<QByteArray> patterns;
    sqlite3 *db = nullptr;
    sqlite3_stmt *query = nullptr;
};

} // namespace

qsizetype sqliteRows(const Case &c, const QString &database)
{
    Query q(c, database);
    qsizetype rows = 0;
    std::size_t bytes = 0;
    const int columns = sqlite3_column_count(q.query);
    while (sqlite3_step(q.query) == SQLITE_ROW) {
        ++rows;
        // Each column counts its bytes plus one for the terminator of non-null text.
        for (int i = 0; i < columns; ++i)
            bytes += std::size_t(sqlite3_column_bytes(q.query, i)) +
                     (sqlite3_column_text(q.query, i) ? 1 : 0);
    }
    // The sum feeds a branch with visible output, so the column reads count as used; it holds only
    // if the sum equals the largest size_t value.
    if (bytes == std::size_t(-1))
        std::printf("\n");
    return rows;
}

// The SQLite reference of one search: the rows whose filled filters all occur, their lines
// built with the same column rules, in the same order.
lists::ListEntries sqliteSearch(const Case &c, const QString &database)
{
    const QStringList columns = columnsOf(c);
    Query q(c, database);
    sqlite3_stmt *query = q.query;
    // The line is built from the row's texts with the same column rules.
    std::vector<std::pair<int, int>> at; // per column of the line: result columns
    // Result column 0 is n, so each field's place in columnsOf is shifted by one; label columns
    // and absent second fields map to -1.
    for (const lists::Column &col : c.line) {
        const int first = col.kind == lists::Column::Label
                              ? -1
                              : int(columns.indexOf(QLatin1String(col.text))) + 1;
        const int second = col.second ? int(columns.indexOf(QLatin1String(col.second))) + 1 : -1;
        at.push_back({first, second});
    }
    std::vector<QString> labels;
    for (const lists::Column &col : c.line)
        labels.push_back(col.kind == lists::Column::Label ? QString::fromUtf8(col.text)
                                                          : QString());
    auto textAt = [&](int i) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, i)),
                                 sqlite3_column_bytes(query, i));
    };
    lists::ListEntries entries;
    while (sqlite3_step(query) == SQLITE_ROW) {
        QString line;
        for (std::size_t k = 0; k < c.line.size(); ++k) {
            const lists::Column &col = c.line[k];
            switch (col.kind) {
            case lists::Column::Label:
                line += labels[k];
                break;
            case lists::Column::Value:
                line += lists::pad(textAt(at[k].first), col.width);
                break;
            case lists::Column::Joined:
                line += lists::join(textAt(at[k].first), textAt(at[k].second), col.width);
                break;
            case lists::Column::Unpadded:
                line += text::Trim(textAt(at[k].first));
                break;
            }
        }
        // Each entry keeps the line and the record number n from result column 0.
        entries.append({line, sqlite3_column_int64(query, 0)});
    }
    // The final order comes from sortLines, since the SELECT has no ORDER BY.
    lists::sortLines(entries);
    return entries;
}

} // namespace bench
