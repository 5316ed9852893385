// The archive searches of the list windows against two references measured in the same run.
//
// A search reads a whole archive, tests its filters on every record and builds the sorted
// lines of the matches. It is measured on 20,000 customers and on 50,000 bookings of a year,
// with no filter and with two filters, against:
// - a raw sequential read of the same file in large blocks, touching every record (target:
//   each search within 3 times of it);
// - SQLite on the same rows and filters in a database file: LIKE '%...%' (which folds A to Z
//   as the search does) selects the rows, and the same lines are built and put in the same
//   order (target: no slower than SQLite).
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to its reference,
// "ratio <name>: <value>".

#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "support/Bench.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;

namespace {

// One archive and its searches.
struct Case {
    const char *name;
    const records::RecordLayout &layout;
    std::span<const lists::Column> line;
    QStringList filterFields;                 // the window's ten filters, in order
    std::vector<std::pair<int, QString>> set; // filter index, typed text
};

QStringList texts(const Case &c)
{
    QStringList t(c.filterFields.size());
    for (const auto &[i, text] : c.set)
        t[i] = text;
    return t;
}

// Every field a line or a filter reads, once, in a fixed order.
QStringList columnsOf(const Case &c)
{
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

double rawSequentialRead(const QString &path, int recordSize, int repetitions)
{
    return medianMs(
        repetitions,
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("raw read failed");
            const qint64 block = (qint64(4) << 20) / recordSize * recordSize;
            unsigned sum = 0;
            for (;;) {
                const QByteArray bytes = file.read(block);
                for (qsizetype at = 0; at + recordSize <= bytes.size(); at += recordSize)
                    sum += static_cast<unsigned char>(bytes[at]);
                if (bytes.size() < block)
                    break;
            }
            if (sum == 0xFFFFFFFF)
                std::printf("\n");
        },
        3);
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// The same rows in a table whose columns are the fields the lines and filters read.
void buildDatabase(const Case &c, const QString &archive, const QString &database)
{
    const QStringList columns = columnsOf(c);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK)
        qFatal("cannot create the database");
    exec(db, ("CREATE TABLE t (n INTEGER PRIMARY KEY, " + columns.join(" TEXT, ") + " TEXT)")
                 .toUtf8()
                 .constData());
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
    for (qint64 n = 1;; ++n) {
        const QByteArray bytes = file.read(c.layout.size());
        if (bytes.size() < c.layout.size())
            break;
        r.setBytes(bytes);
        sqlite3_bind_int64(insert, 1, n);
        for (int i = 0; i < columns.size(); ++i) {
            const QByteArray value = r.get(columns[i]).toUtf8();
            sqlite3_bind_text(insert, i + 2, value.constData(), int(value.size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            qFatal("insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// The SQLite reference of one search: the rows whose filled filters all occur, their lines
// built with the same column rules, in the same order.
lists::ListEntries sqliteSearch(const Case &c, const QString &database)
{
    const QStringList columns = columnsOf(c);
    QStringList hits;
    QList<QByteArray> patterns;
    for (const auto &[i, text] : c.set) {
        hits << "(" + c.filterFields[i] + " LIKE ? ESCAPE '\\')";
        QString escaped = text;
        escaped.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
        patterns << ("%" + escaped + "%").toUtf8();
    }
    QString sql = "SELECT n, " + columns.join(", ") + " FROM t";
    if (!hits.isEmpty())
        sql += " WHERE " + hits.join(" + ") + " >= " + QString::number(hits.size());
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK)
        qFatal("cannot open the database");
    sqlite3_stmt *query = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &query, nullptr) != SQLITE_OK)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
    for (int i = 0; i < patterns.size(); ++i)
        sqlite3_bind_text(query, i + 1, patterns[i].constData(), int(patterns[i].size()),
                          SQLITE_STATIC);
    // The line is built from the row's texts with the same column rules.
    std::vector<std::pair<int, int>> at; // per column of the line: result columns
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
        entries.append({line, sqlite3_column_int64(query, 0)});
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    lists::sortLines(entries);
    return entries;
}

void measure(const Case &c, const QString &archive, const QString &database, int repetitions)
{
    const lists::LineBuilder line(c.layout, c.line);
    const lists::FilterSet filters(c.layout, c.filterFields, texts(c));
    qsizetype ours = 0, theirs = 0;
    const double search = medianMs(
        repetitions, [&] { ours = lists::search(archive, line, filters).size(); }, 3);
    const double sqlite = medianMs(
        repetitions, [&] { theirs = sqliteSearch(c, database).size(); }, 3);
    if (ours != theirs)
        qFatal("%s: %lld lines against SQLite's %lld", c.name, qint64(ours), qint64(theirs));
    const double raw = rawSequentialRead(archive, c.layout.size(), repetitions);
    const QByteArray name = c.name;
    std::printf("%s: %lld lines\n", c.name, qint64(ours));
    printFigure(name + "_raw_read", raw);
    printFigure(name + "_search", search);
    printFigure(name + "_sqlite", sqlite);
    printRatio(name + "_search_to_raw_read", search, raw);
    printRatio(name + "_search_to_sqlite", search, sqlite);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kCustomers = 20000;
    constexpr int kBookings = 50000;
    constexpr int kRepetitions = 31;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    const QStringList customerFilters = {"Cognome",   "Ditta",  "PartitaIva", "CodFisc",
                                         "ComuneRes", "NumPat", "Conducente", "CodiceDest",
                                         "Questioni", "Note"};
    const QStringList bookingFilters = {"DataRit", "DataRic", "Veicolo", "Marca",   "Modello",
                                        "Targa",   "Cliente", "CodFisc", "SedeRit", "SedeRic"};
    const Case cases[] = {
        {"customers_no_filter", records::TRecCliente(), lists::CustomerLine(), customerFilters, {}},
        {"customers_two_filters",
         records::TRecCliente(),
         lists::CustomerLine(),
         customerFilters,
         {{0, "COGNOME 1"}, {9, "note"}}},
        {"bookings_no_filter",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {}},
        {"bookings_two_filters",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {{0, "/06/"}, {6, "cliente 1"}}},
    };

    const QString customers = dir.filePath("Clienti.pro");
    const QString bookings = dir.filePath("2031.car");
    bench::writeCustomers(customers, kCustomers);
    bench::writeBookings(bookings, kBookings);
    const QString customersDb = dir.filePath("clienti.db");
    const QString bookingsDb = dir.filePath("prenotazioni.db");
    buildDatabase(cases[0], customers, customersDb);
    buildDatabase(cases[2], bookings, bookingsDb);

    for (const Case &c : cases) {
        const bool isCustomers = &c.layout == &records::TRecCliente();
        measure(c, isCustomers ? customers : bookings, isCustomers ? customersDb : bookingsDb,
                kRepetitions);
    }
    return 0;
}
