// The spreadsheet export and the booking summaries on large archives, through the export
// window's grid, against the cheapest possible work on the same bytes. Every measure runs round
// by round beside its baseline in this one process; each prints its median, min, max and its
// first (cold) run.
//
// - Export: 20,000 customers, the window's grid fill and the export written from it, against
//   writing the same bytes to a file through the same durable whole-file routine. Goal <= 1.5.
// - Yearly summary: a 50,000-booking year archive, picked up on any day in any order, read,
// selected, keyed
//   and sorted into the window's grid, against a raw sequential read of the file into a reused
//   buffer. Goal <= 3 warm, <= 5 first run. SQLite running the same select and order over the
//   same rows is printed as a reference.
// - Scale: time per record of both at 1,000, 20,000 and 200,000 records, and the peak memory of
//   the window's fill and export at 200,000 beyond the program's idle size (goal <= 64 MiB).
//
// Output: one line per figure, "<name>: <value> ms" (memory: "<name>: <value> MiB"), and one
// per ratio, "ratio <name>: <value>".
//
// `bench_exports --samples DIR` writes instead the five exports of small archives holding the
// characters a spreadsheet program may misread, each with a UTF-8 dump of its grid, for
// bench/calc-check.sh to compare with what a real spreadsheet program reads.

#include "common/ExportWindow.h"
#include "core/env/WholeFileWrite.h"
#include "core/export/BookingSummary.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Rounds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using bench::printFigure;
using bench::printRatio;
using bench::printRatios;
using bench::printSpread;
using bench::Rounds;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void sqliteExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// The same select and order in SQLite, over an in-memory table of the same rows: only the
// query is timed.
class SqliteSummary {
public:
    explicit SqliteSummary(const QString &path)
    {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK)
            qFatal("sqlite: cannot open");
        const exporting::ExportTable columns(exporting::BookingSummaryColumns());
        QString create = QStringLiteral("CREATE TABLE b (n INTEGER, anno TEXT");
        for (int c = 0; c < columns.columns().size(); ++c)
            create += QStringLiteral(", c%1 TEXT").arg(c + 1);
        sqliteExec(m_db, (create + u')').toUtf8().constData());
        QString insert = QStringLiteral("INSERT INTO b VALUES (?, ?");
        for (int c = 0; c < columns.columns().size(); ++c)
            insert += QStringLiteral(", ?");
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, (insert + u')').toUtf8().constData(), -1, &stmt, nullptr);
        sqliteExec(m_db, "BEGIN");
        const records::RecordLayout &layout = records::TRecPrenotazione();
        const records::FixedField anno = layout.field(u"AnnoRit");
        records::ArchiveFile file(path, layout);
        file.openOrCreate();
        file.forEachRecord([&](qint64 n, QByteArrayView view) {
            const QByteArray record = QByteArray::fromRawData(view.data(), view.size());
            sqlite3_bind_int64(stmt, 1, n);
            sqlite3_bind_text(stmt, 2, anno.load(record).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            for (int c = 0; c < columns.columns().size(); ++c)
                sqlite3_bind_text(stmt, c + 3,
                                  columns.columns()[c].value(record).toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        });
        file.close();
        sqlite3_finalize(stmt);
        sqliteExec(m_db, "COMMIT");
        sqlite3_prepare_v2(m_db,
                           "SELECT * FROM b WHERE anno = '2024' ORDER BY c19 COLLATE NOCASE, n", -1,
                           &m_select, nullptr);
    }
    ~SqliteSummary()
    {
        sqlite3_finalize(m_select);
        sqlite3_close(m_db);
    }
    void run()
    {
        qint64 rows = 0;
        while (sqlite3_step(m_select) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(m_select); ++c)
                sqlite3_column_text(m_select, c);
            ++rows;
        }
        sqlite3_reset(m_select);
        if (rows == 0)
            qFatal("sqlite: no rows");
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_select = nullptr;
};

// An export window of the family on screen (offscreen), filled as the desk's are: the table,
// the model reset and the painting of the grid's first screen.
class GridWindow : public TExportWindow {
public:
    GridWindow(QList<exporting::Column> (*columns)(), const records::RecordLayout &layout)
        : TExportWindow(nullptr, {QStringLiteral(" Prova"),
                                  [this] { return m_path; },
                                  &layout,
                                  columns,
                                  QStringLiteral("Prova.xls"),
                                  QStringLiteral("Prova"),
                                  QStringLiteral("Prova"),
                                  {}})
    {
    }
    void fillExport(const QString &path)
    {
        m_path = path;
        if (!refill([this, path](exporting::ExportTable &t) {
                exporting::FillFromArchive(t, path, *particulars().layout);
            }))
            qFatal("export grid fill failed");
        grid()->viewport()->repaint();
    }
    void fillSummary(const QString &path)
    {
        const exporting::SummaryChoice choice{
            exporting::SummaryChoice::Scope::Year, QStringLiteral("2024"), {}, {}};
        if (!refill([path, choice](exporting::ExportTable &t) {
                exporting::FillSummary(t, path, choice);
            }))
            qFatal("summary fill failed");
        grid()->viewport()->repaint();
    }
    void exportTo(const QString &xls)
    {
        exporting::WriteSpreadsheet(xls, QStringLiteral("Prova"), table());
    }

protected:
    void fillOnShow() override {}

private:
    QString m_path;
};

// The first `count` records of an archive as an archive of their own.
QString prefix(const QString &path, int recordSize, int count, const QString &to)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    fs::writeFileAtomically(to, in.read(qint64(count) * recordSize));
    return to;
}

// Reads a whole file in blocks of 4 MiB into memory kept from call to call.
class RawReader {
public:
    void read(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("raw read failed");
        m_block.resize(4 << 20);
        while (f.read(m_block.data(), m_block.size()) > 0) {
        }
    }

private:
    QByteArray m_block;
};

int measure()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const auto at = [&](const char *name) { return dir.filePath(QLatin1String(name)); };
    const int customerSize = records::TRecCliente().size();
    const int bookingSize = records::TRecPrenotazione().size();

    // The archives: the largest written once, the smaller ones its first records.
    constexpr int kLarge = 200000;
    bench::writeCustomers(at("Clienti_200000.pro"), kLarge);
    bench::writeBookings(at("2024_200000.car"), kLarge);
    const QString customers1k =
        prefix(at("Clienti_200000.pro"), customerSize, 1000, at("Clienti_1000.pro"));
    const QString customers20k =
        prefix(at("Clienti_200000.pro"), customerSize, 20000, at("Clienti_20000.pro"));
    const QString customers200k = at("Clienti_200000.pro");
    const QString bookings1k =
        prefix(at("2024_200000.car"), bookingSize, 1000, at("2024_1000.car"));
    const QString bookings20k =
        prefix(at("2024_200000.car"), bookingSize, 20000, at("2024_20000.car"));
    const QString bookings50k =
        prefix(at("2024_200000.car"), bookingSize, 50000, at("2024_50000.car"));
    const QString bookings200k = at("2024_200000.car");

    GridWindow exportWindow(exporting::CustomerColumns, records::TRecCliente());
    GridWindow summaryWindow(exporting::BookingSummaryColumns, records::TRecPrenotazione());
    exportWindow.show();
    summaryWindow.show();
    QApplication::processEvents();

    // Export of 20,000 customers.
    const QString xls = at("Clienti.xls");
    const QString plain = at("Stessi_byte.xls");
    QByteArray same;
    RawReader raw;
    std::unique_ptr<SqliteSummary> sqlite;
    Rounds main;
    main.add("export grid fill of 20000 customers", [&] { exportWindow.fillExport(customers20k); });
    main.add("export of 20000 customers", [&] { exportWindow.exportTo(xls); });
    main.add(
        "baseline durable write of the same bytes", [&] { fs::writeFileAtomically(plain, same); },
        [&] {
            if (same.isEmpty())
                same = readFile(xls);
        });
    main.run(9);
    // The summary takes a few milliseconds against the export's hundred: more rounds for as
    // steady a median.
    Rounds summary;
    summary.add("yearly summary of 50000 bookings",
                [&] { summaryWindow.fillSummary(bookings50k); });
    summary.add("baseline raw sequential read", [&] { raw.read(bookings50k); });
    summary.add(
        "reference SQLite select and order", [&] { sqlite->run(); },
        [&] {
            if (!sqlite)
                sqlite = std::make_unique<SqliteSummary>(bookings50k);
        });
    summary.run(31);
    if (summaryWindow.table().rowCount() != 50000)
        qFatal("the summary took %lld bookings",
               static_cast<long long>(summaryWindow.table().rowCount()));
    std::printf("export file: %lld bytes\n", static_cast<long long>(same.size()));
    for (const char *name : {"export grid fill of 20000 customers", "export of 20000 customers",
                             "baseline durable write of the same bytes"})
        printSpread(main[name]);
    for (const char *name : {"yearly summary of 50000 bookings", "baseline raw sequential read",
                             "reference SQLite select and order"})
        printSpread(summary[name]);
    const auto &durable = main["baseline durable write of the same bytes"];
    printRatios("export", main["export of 20000 customers"], durable, true);
    printRatios("export grid fill", main["export grid fill of 20000 customers"], durable, true);
    printRatio("export grid fill and export",
               main["export grid fill of 20000 customers"].medianMs() +
                   main["export of 20000 customers"].medianMs(),
               durable.medianMs());
    printRatios("yearly summary", summary["yearly summary of 50000 bookings"],
                summary["baseline raw sequential read"], true);
    printRatios("yearly summary to SQLite", summary["yearly summary of 50000 bookings"],
                summary["reference SQLite select and order"]);
    sqlite.reset();

    // Peak memory at 200,000 records: the window's fill and the export from it.
    const QString xlsLarge = at("Grande.xls");
    const double exportPeak = bench::peakMiBBeyondIdle([&] {
        exportWindow.fillExport(customers200k);
        exportWindow.exportTo(xlsLarge);
    });
    const double summaryPeak = bench::peakMiBBeyondIdle([&] {
        summaryWindow.fillSummary(bookings200k);
        summaryWindow.exportTo(xlsLarge);
    });
    std::printf("peak memory of the export of 200000 customers beyond idle: %.1f MiB\n",
                exportPeak);
    std::printf("peak memory of the yearly summary of 200000 bookings and its export beyond "
                "idle: %.1f MiB\n",
                summaryPeak);

    // Scale: time per record, the sizes round by round.
    struct Size {
        int records;
        QString customers, bookings;
    };
    const Size sizes[] = {{1000, customers1k, bookings1k},
                          {20000, customers20k, bookings20k},
                          {kLarge, customers200k, bookings200k}};
    Rounds scale;
    static const char *const exportNames[] = {"export fill and write per customer at 1000",
                                              "export fill and write per customer at 20000",
                                              "export fill and write per customer at 200000"};
    static const char *const summaryNames[] = {"yearly summary per booking at 1000",
                                               "yearly summary per booking at 20000",
                                               "yearly summary per booking at 200000"};
    for (int i = 0; i < 3; ++i) {
        const Size &size = sizes[i];
        scale.add(exportNames[i], [&] {
            exportWindow.fillExport(size.customers);
            exportWindow.exportTo(xlsLarge);
        });
        scale.add(summaryNames[i], [&] { summaryWindow.fillSummary(size.bookings); });
    }
    scale.run(3, 1);
    for (int i = 0; i < 3; ++i)
        for (const char *name : {exportNames[i], summaryNames[i]})
            printFigure(name, scale[name].medianMs() / sizes[i].records);
    printRatio("export per record 200000 to 20000", scale[exportNames[2]].medianMs() / kLarge,
               scale[exportNames[1]].medianMs() / 20000);
    printRatio("yearly summary per record 200000 to 20000",
               scale[summaryNames[2]].medianMs() / kLarge,
               scale[summaryNames[1]].medianMs() / 20000);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    const bool samplesOnly = argc > 1 && QByteArray(argv[1]) == "--samples";
    if (samplesOnly) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        if (args.size() < 3)
            qFatal("usage: bench_exports --samples DIR");
        int writeSamples(const QString &folder);
        return writeSamples(args.at(2));
    }
    // The windows run on real widgets; no screen is needed for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return measure();
}
