// The spreadsheet export and the booking summaries on large archives, against the cheapest
// possible work on the same bytes.
//
// - Export: 20,000 customers written as the spreadsheet file, against writing the same bytes
//   to a new file in one write with the same sync (the whole-file routine). Target: <= 2.
// - Yearly summary: a 50,000-booking year archive in random pick-up order read, selected,
//   keyed and sorted, against a raw sequential read of the file. Target: <= 3. SQLite running
//   the same select and order over the same rows is printed as a reference.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio, "ratio <name>: <value>".
//
// `bench_exports --samples DIR` writes instead the five exports of small archives holding the
// characters a spreadsheet program may misread, each with a UTF-8 dump of its grid, for
// bench/calc-check.sh to compare with what a real spreadsheet program reads.

#include "core/env/FileSystem.h"
#include "core/export/BookingSummary.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// Gives every booking of the archive a random pick-up moment of the year, so the summary's
// sort has real work to do.
void shuffleBookings(const QString &path)
{
    const records::RecordLayout &layout = records::TRecPrenotazione();
    QByteArray bytes = readFile(path);
    QRandomGenerator random(20240915);
    static const char *const months[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                         "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                         "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    records::Record r(layout);
    for (qsizetype at = 0; at + layout.size() <= bytes.size(); at += layout.size()) {
        r.setBytes(bytes.mid(at, layout.size()));
        const int month = random.bounded(12);
        const QString day = QStringLiteral("%1").arg(1 + random.bounded(28), 2, 10, QChar(u'0'));
        const QString hours = QStringLiteral("%1").arg(random.bounded(24), 2, 10, QChar(u'0'));
        const QString minutes = QStringLiteral("%1").arg(random.bounded(60), 2, 10, QChar(u'0'));
        r.set(u"GiornoRit", day);
        r.set(u"MeseRit", QLatin1String(months[month]));
        r.set(u"DataRit", day + QStringLiteral("/%1/2024").arg(month + 1, 2, 10, QChar(u'0')));
        r.set(u"OreRit", hours);
        r.set(u"MinutiRit", minutes);
        r.set(u"OraRit", hours + u':' + minutes);
        bytes.replace(at, layout.size(), r.bytes());
    }
    fs::writeFileAtomically(path, bytes);
}

void sqliteExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// The same select and order in SQLite, over an in-memory table of the same rows: only the
// query is timed.
double sqliteSummaryMs(const QString &path, int repetitions)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        qFatal("sqlite: cannot open");
    const exporting::ExportTable columns(exporting::BookingSummaryColumns());
    QString create = QStringLiteral("CREATE TABLE b (n INTEGER, anno TEXT");
    for (int c = 0; c < columns.columns().size(); ++c)
        create += QStringLiteral(", c%1 TEXT").arg(c + 1);
    sqliteExec(db, (create + u')').toUtf8().constData());
    QString insert = QStringLiteral("INSERT INTO b VALUES (?, ?");
    for (int c = 0; c < columns.columns().size(); ++c)
        insert += QStringLiteral(", ?");
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, (insert + u')').toUtf8().constData(), -1, &stmt, nullptr);
    sqliteExec(db, "BEGIN");
    const records::RecordLayout &layout = records::TRecPrenotazione();
    const records::FixedField anno = layout.field(u"AnnoRit");
    records::ArchiveFile file(path, layout);
    file.openOrCreate();
    file.forEachRecord([&](qint64 n, QByteArrayView view) {
        const QByteArray record = QByteArray::fromRawData(view.data(), view.size());
        sqlite3_bind_int64(stmt, 1, n);
        sqlite3_bind_text(stmt, 2, anno.load(record).toUtf8().constData(), -1, SQLITE_TRANSIENT);
        for (int c = 0; c < columns.columns().size(); ++c)
            sqlite3_bind_text(stmt, c + 3, columns.columns()[c].value(record).toUtf8().constData(),
                              -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    });
    file.close();
    sqlite3_finalize(stmt);
    sqliteExec(db, "COMMIT");
    sqlite3_prepare_v2(db, "SELECT * FROM b WHERE anno = '2024' ORDER BY c19 COLLATE NOCASE, n", -1,
                       &stmt, nullptr);
    const double ms = medianMs(
        repetitions,
        [&] {
            qint64 rows = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    sqlite3_column_text(stmt, c);
                ++rows;
            }
            sqlite3_reset(stmt);
            if (rows == 0)
                qFatal("sqlite: no rows");
        },
        2);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ms;
}

int measure()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    // Export of 20,000 customers.
    constexpr int kCustomers = 20000;
    const QString customers = dir.filePath(QStringLiteral("Clienti.pro"));
    bench::writeCustomers(customers, kCustomers);
    exporting::ExportTable table(exporting::CustomerColumns());
    const double fill = medianMs(
        9, [&] { exporting::FillFromArchive(table, customers, records::TRecCliente()); }, 1);
    const QString xls = dir.filePath(QStringLiteral("Clienti.xls"));
    const double exportMs = medianMs(
        9, [&] { exporting::WriteSpreadsheet(xls, QStringLiteral("Riepilogo Clienti"), table); },
        1);
    const QByteArray same = readFile(xls);
    const QString plain = dir.filePath(QStringLiteral("Stessi_byte.xls"));
    const double rawWrite = medianMs(
        9, [&] { fs::writeFileAtomically(plain, same); }, 1);
    std::printf("export file: %lld bytes\n", static_cast<long long>(same.size()));
    printFigure("export grid fill of 20000 customers", fill);
    printFigure("export of 20000 customers", exportMs);
    printFigure("baseline one write of the same bytes with sync", rawWrite);
    printRatio("export", exportMs, rawWrite);

    // Yearly summary of 50,000 bookings.
    constexpr int kBookings = 50000;
    const QString year = dir.filePath(QStringLiteral("2024.car"));
    bench::writeBookings(year, kBookings);
    shuffleBookings(year);
    exporting::ExportTable summary(exporting::BookingSummaryColumns());
    const exporting::SummaryChoice choice{
        exporting::SummaryChoice::Scope::Year, QStringLiteral("2024"), {}, {}};
    const double summaryMs = medianMs(
        9, [&] { exporting::FillSummary(summary, year, choice); }, 1);
    if (summary.rowCount() != kBookings)
        qFatal("the summary took %lld bookings", static_cast<long long>(summary.rowCount()));
    const double rawRead = medianMs(9, [&] {
        QFile f(year);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("raw read failed");
        QByteArray block;
        while (!(block = f.read(4 << 20)).isEmpty()) {
        }
    });
    const double sqlite = sqliteSummaryMs(year, 9);
    printFigure("yearly summary of 50000 bookings", summaryMs);
    printFigure("baseline raw sequential read", rawRead);
    printFigure("reference SQLite select and order", sqlite);
    printRatio("yearly summary", summaryMs, rawRead);
    printRatio("yearly summary to SQLite", summaryMs, sqlite);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype samples = args.indexOf(QStringLiteral("--samples"));
    if (samples >= 0) {
        if (samples + 1 >= args.size())
            qFatal("usage: bench_exports --samples DIR");
        int writeSamples(const QString &folder);
        return writeSamples(args.at(samples + 1));
    }
    return measure();
}
