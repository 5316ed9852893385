// The lists that read a whole archive when they open, against the cheapest possible read of
// the same file.
//
// A deadline list reads the fleet archive, tests each vehicle's due date, builds the lines of
// the vehicles due and sorts them; the price list of all price lists reads the tariff archive,
// builds a line per tariff and sorts them. The baseline of each is a plain sequential read of
// the same file in the same run; each list should stay within 3 times of it. SQLite running
// the same selections over the same rows, held in memory, is printed for reference.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to the baseline,
// "ratio <name>: <value>".

#include "core/lists/Deadlines.h"
#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/PriceList.h"
#include "core/lists/Search.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"
#include "support/SqliteSearch.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;

namespace {

constexpr int kVehicles = 20000;
constexpr int kTariffs = 20000;
constexpr int kRepetitions = 21;
constexpr int kWarmUp = 3;

// Every byte of the file read in large blocks, each record touched once: the baseline the
// searches use too.
double rawReadMs(const QString &path, int recordSize)
{
    return bench::rawSequentialRead(path, recordSize, kRepetitions);
}

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// Copies chosen fields of every record of an archive into a new table of text columns.
void loadTable(sqlite3 *db, const QString &path, const records::RecordLayout &layout,
               const char *table, const QStringList &fields)
{
    QString create = QStringLiteral("CREATE TABLE %1 (").arg(QLatin1String(table));
    QString insert = QStringLiteral("INSERT INTO %1 VALUES (").arg(QLatin1String(table));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        create += (i ? QStringLiteral(", ") : QString()) + fields[i] + QStringLiteral(" TEXT");
        insert += (i ? QStringLiteral(", ?") : QStringLiteral("?"));
    }
    exec(db, (create + u')').toUtf8().constData());
    exec(db, "BEGIN");
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, (insert + u')').toUtf8().constData(), -1, &stmt, nullptr);
    records::ArchiveFile file(path, layout);
    file.openOrCreate();
    records::Record record(layout);
    file.forEachRecord([&](qint64, QByteArrayView bytes) {
        record.setBytes(bytes.toByteArray());
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QByteArray text = record.get(fields[i]).trimmed().toUtf8();
            sqlite3_bind_text(stmt, int(i + 1), text.constData(), int(text.size()),
                              SQLITE_TRANSIENT);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    });
    file.close();
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
}

// Runs a query to its last row, reading every column of every row.
double sqliteMs(sqlite3 *db, const char *sql, int expectedRows)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
    const double ms = medianMs(
        kRepetitions,
        [&] {
            int rows = 0;
            std::size_t bytes = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++rows;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    bytes += std::size_t(sqlite3_column_bytes(stmt, c)) +
                             (sqlite3_column_text(stmt, c) ? 1 : 0);
            }
            sqlite3_reset(stmt);
            if (rows != expectedRows)
                qFatal("sqlite listed %d rows, not %d", rows, expectedRows);
        },
        kWarmUp);
    sqlite3_finalize(stmt);
    return ms;
}

// A list as its window fills it: the archive read through the line's accept, the lines built
// and put in the list order.
double listMs(const QString &path, const lists::LineBuilder &line, const lists::Accept &accept,
              int expected)
{
    int listed = 0;
    const double ms = medianMs(
        kRepetitions,
        [&] {
            const lists::ListEntries entries = lists::collectSorted(path, line, accept);
            listed = int(entries.size());
        },
        kWarmUp);
    if (listed != expected)
        qFatal("the list holds %d lines, not %d", listed, expected);
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QDate today(2024, 2, 28);

    // Deadline list: every vehicle due (last week's date), so every one gives a line.
    const QString fleet = dir.filePath(QStringLiteral("Parco_Veicoli.pro"));
    bench::writeVehicles(fleet, kVehicles, QStringLiteral("21/02/2024"));
    const records::RecordLayout &vehicle = records::TRecVeicolo();
    const QString field = QStringLiteral("ScadBollo");
    const double deadlines = listMs(fleet, lists::LineBuilder(vehicle, lists::DeadlineLine(field)),
                                    lists::DueAccept(field, today), kVehicles);
    const double fleetRaw = rawReadMs(fleet, vehicle.size());
    printFigure("raw read Parco_Veicoli.pro", fleetRaw);
    printFigure("deadline list", deadlines);
    printRatio("deadline list", deadlines, fleetRaw);

    // Price list of every price list.
    const QString tariffs = dir.filePath(QStringLiteral("Tariffario.pro"));
    bench::writeTariffs(tariffs, kTariffs);
    const records::RecordLayout &tariff = records::TRecTariffa();
    const double priceList = listMs(tariffs, lists::LineBuilder(tariff, lists::PriceListLine()),
                                    lists::PriceListAccept(QString()), kTariffs);
    const double tariffsRaw = rawReadMs(tariffs, tariff.size());
    printFigure("raw read Tariffario.pro", tariffsRaw);
    printFigure("price list, all price lists", priceList);
    printRatio("price list, all price lists", priceList, tariffsRaw);

    // The same selections in SQLite, for reference.
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        qFatal("sqlite: cannot open");
    loadTable(db, fleet, vehicle, "vehicles",
              {"Tipo", "Marca", "Modello", "Targa", "ScadBollo", "Chilometri", "Proprietario"});
    loadTable(db, tariffs, tariff, "tariffs",
              {"DescList", "Tariffa", "Veicolo", "Classe", "Posti", "PrezzoList"});
    printFigure("sqlite deadline list",
                sqliteMs(db,
                         "SELECT Tipo, Marca, Modello, Targa, ScadBollo, Chilometri, Proprietario "
                         "FROM vehicles WHERE ScadBollo <> '' AND substr(ScadBollo, 7, 4) || "
                         "substr(ScadBollo, 4, 2) || substr(ScadBollo, 1, 2) <= '20240306' "
                         "ORDER BY upper(Tipo), upper(Marca), upper(Modello), upper(Targa)",
                         kVehicles));
    printFigure("sqlite price list, all price lists",
                sqliteMs(db,
                         "SELECT DescList, Tariffa, Veicolo, Classe, Posti, PrezzoList "
                         "FROM tariffs ORDER BY upper(DescList), upper(Tariffa)",
                         kTariffs));
    sqlite3_close(db);
    return 0;
}
