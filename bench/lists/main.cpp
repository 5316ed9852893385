// The lists that read a whole archive when they open, through their windows, against the
// cheapest possible read of the same file in the same rounds of the same process, on records
// filled as a desk fills them.
//
// A deadline list (TfrmScadBollo, shown) reads the fleet archive, tests each vehicle's due
// date, builds the lines of the vehicles due, sorts them and shows them through its model; the
// price list of all price lists (TfrmListino, "Visualizza") does the same for the tariff
// archive. Each is timed from the showing or the click until the list is drawn on the screen.
// The baseline of each is a plain sequential read of the same file into a buffer kept from
// read to read; each list should stay within 2.5 times of it on 20,000 records, and its time
// per record at 200,000 within 1.2 times of that at 20,000. SQLite running the same selections
// over the same rows, held in memory, is printed for reference.
//
// Output: "<name>: <value> ms" (median, then cold first run, min, max) and
// "ratio <name>: <value>"; every figure on two cores and on all (support/Cores.h).

#include "app/Desk.h"
#include "core/env/Environment.h"
#include "core/lists/Deadlines.h"
#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/PriceList.h"
#include "core/lists/Search.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "fleet/Autoparco.h"
#include "fleet/Scadenze.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Drawn.h"
#include "support/Rounds.h"
#include "support/SqliteSearch.h"
#include "tariffs/Listino.h"
#include "tariffs/Tariffario.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kVehicles = 20000;
constexpr int kTariffs = 20000;
constexpr int kRounds = 21;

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
std::function<void()> sqliteOp(sqlite3 *db, const char *sql, int expectedRows)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("sqlite: %s", sqlite3_errmsg(db));
    return [stmt, expectedRows] {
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
    };
}

// The deadline list as the desk opens it: shown, filled through its model, drawn with `rows`
// lines. It is closed before the next opening, untimed.
int openDeadlines(TfrmScadBollo &w, int rows)
{
    bench::untilListDrawn(w.lstRecords(), rows, [&] { w.show(); });
    return w.lstRecords()->model()->rowCount();
}

// The price list of all price lists: "Visualizza", filled through its model, drawn.
int visualizza(TfrmListino &w, int rows)
{
    bench::untilListDrawn(w.lstRecords(), rows, [&] { w.btnVisualizzaClick(); });
    return w.lstRecords()->model()->rowCount();
}

// A list window's fill against the raw read of its archive, in the same rounds.
struct Fill {
    const char *name;
    const records::RecordLayout &layout;
    QString path;
    std::function<void(int count)> write;
    std::function<int(int count)> open; // the fill of `count` lines; returns the lines shown
    std::function<void()> before;       // untimed, before each fill
};

bench::ScalePoint measureFill(const Fill &f, int count, int rounds, double *peak)
{
    f.write(count);
    QByteArray buffer;
    int lines = 0;
    const double before = bench::residentMb();
    bench::resetPeak();
    const std::vector<bench::Timing> t = bench::interleaved(
        rounds,
        {[&] { bench::rawRead(f.path, f.layout.size(), buffer); }, [&] { lines = f.open(count); }},
        {{}, f.before});
    if (peak)
        *peak = bench::peakMb() - before;
    if (lines != count)
        qFatal("%s: %d lines, not %d", f.name, lines, count);
    const QByteArray name = QByteArray(f.name) + "_" + QByteArray::number(count / 1000) + "k";
    bench::printTiming(name + "_raw_read", t[0]);
    bench::printTiming(name + "_window", t[1]);
    bench::printRatios(name + "_window_to_raw_read", t[1], t[0]);
    return {count, t[1].median};
}

void measureScale(const Fill &f)
{
    std::vector<bench::ScalePoint> points;
    double peak = 0;
    points.push_back(measureFill(f, 1000, kRounds, nullptr));
    points.push_back(measureFill(f, 20000, kRounds, nullptr));
    points.push_back(measureFill(f, 200000, 7, &peak));
    bench::printScale(QByteArray(f.name) + "_scale", points, peak);
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows behave as at the desk: the input fields' rules and the labels' reading.
    desk::installProcessWide();
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    env::SetProgramFolder(dir.path());
    env::FixClock(QDateTime(QDate(2024, 2, 28), QTime(9, 0)));

    // Deadline list: every vehicle due (last week's date), so every one gives a line.
    const QString fleet = env::ProgramFile(TfrmAutoparco::ArchiveName());
    const records::RecordLayout &vehicle = records::TRecVeicolo();
    TfrmScadBollo deadlines;
    deadlines.ensureBuilt();
    const Fill deadlineFill{
        "deadline_list",
        vehicle,
        fleet,
        [&](int count) { bench::writeVehicles(fleet, count, QStringLiteral("21/02/2024")); },
        [&](int count) { return openDeadlines(deadlines, count); },
        [&] { deadlines.close(); }};

    // Price list of every price list.
    const QString tariffs = env::ProgramFile(TfrmTariffario::ArchiveName());
    const records::RecordLayout &tariff = records::TRecTariffa();
    TfrmListino priceList;
    priceList.ensureBuilt();
    priceList.txtTipologia()->clear();
    priceList.show();
    bench::untilExposed(&priceList);
    const Fill priceFill{"price_list_all",
                         tariff,
                         tariffs,
                         [&](int count) { bench::writeTariffs(tariffs, count); },
                         [&](int count) { return visualizza(priceList, count); },
                         {}};

    // 20k through the windows, with SQLite's same selections in the same rounds.
    bench::writeVehicles(fleet, kVehicles, QStringLiteral("21/02/2024"));
    bench::writeTariffs(tariffs, kTariffs);
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        qFatal("sqlite: cannot open");
    loadTable(db, fleet, vehicle, "vehicles",
              {"Tipo", "Marca", "Modello", "Targa", "ScadBollo", "Chilometri", "Proprietario"});
    loadTable(db, tariffs, tariff, "tariffs",
              {"DescList", "Tariffa", "Veicolo", "Classe", "Posti", "PrezzoList"});
    QByteArray buffer;
    int deadlineLines = 0, priceLines = 0;
    const std::vector<bench::Timing> t = bench::interleaved(
        kRounds,
        {[&] { bench::rawRead(fleet, vehicle.size(), buffer); },
         [&] { deadlineLines = openDeadlines(deadlines, kVehicles); },
         sqliteOp(db,
                  "SELECT Tipo, Marca, Modello, Targa, ScadBollo, Chilometri, Proprietario "
                  "FROM vehicles WHERE ScadBollo <> '' AND substr(ScadBollo, 7, 4) || "
                  "substr(ScadBollo, 4, 2) || substr(ScadBollo, 1, 2) <= '20240306' "
                  "ORDER BY upper(Tipo), upper(Marca), upper(Modello), upper(Targa)",
                  kVehicles),
         [&] { bench::rawRead(tariffs, tariff.size(), buffer); },
         [&] { priceLines = visualizza(priceList, kTariffs); },
         sqliteOp(db,
                  "SELECT DescList, Tariffa, Veicolo, Classe, Posti, PrezzoList "
                  "FROM tariffs ORDER BY upper(DescList), upper(Tariffa)",
                  kTariffs)},
        {{}, [&] { deadlines.close(); }});
    if (deadlineLines != kVehicles || priceLines != kTariffs)
        qFatal("the lists hold %d and %d lines", deadlineLines, priceLines);
    bench::printTiming("raw read Parco_Veicoli.pro", t[0]);
    bench::printTiming("deadline list window", t[1]);
    bench::printTiming("sqlite deadline list", t[2]);
    bench::printRatios("deadline list window to raw read", t[1], t[0]);
    bench::printTiming("raw read Tariffario.pro", t[3]);
    bench::printTiming("price list window, all price lists", t[4]);
    bench::printTiming("sqlite price list, all price lists", t[5]);
    bench::printRatios("price list window to raw read", t[4], t[3]);
    sqlite3_close_v2(db); // the statements go with it

    measureScale(deadlineFill);
    measureScale(priceFill);
    return 0;
}
