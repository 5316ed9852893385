// The contract lists and the contract export on 20,000 contracts filled as a desk fills them,
// run through the windows' own code, against references measured in the same run:
// - the search (no filter: every contract, sorted; one filter) and the unpaid list, from the
//   click on Cerca or the showing until the list is drawn on the screen: reading, testing,
//   building the lines, sorting, filling the list's model and painting it, against a raw
//   sequential read of the same file into a kept buffer, in the same rounds (target: within
//   2.5 times); SQLite's LIKE query over the same rows, building the same lines in the same
//   order, and its rows alone, are printed too; the search's time per record at 1k, 20k and
//   200k contracts (target: 200k within 1.2 times of 20k) and its peak memory;
// - the export: the grid filled from the archive and the spreadsheet written, against
//   writing the same bytes with the plain whole-file routine (target: within 2 times); the
//   rows made in memory alone are printed too.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio, "ratio <name>: <value>";
// every figure on two cores and on all (support/Cores.h).

#include "contracts/ExpContratti_DID.h"
#include "contracts/TrovaContratti_DID.h"
#include "core/contracts/Contratti.h"
#include "core/env/Environment.h"
#include "core/env/WholeFileWrite.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Drawn.h"
#include "support/Rounds.h"
#include "support/SqliteSearch.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;

namespace {

constexpr int kContracts = 20000;
constexpr int kRepetitions = 15;

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

void typeFilters(TfrmTrovaContratti_DID &w, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        w.filterEdit(i)->setText(texts[i]);
}

// The search window's Cerca clicked, until its list of `rows` lines is drawn; the lines it
// lists.
int searchOnce(TfrmTrovaContratti_DID &w, int rows)
{
    bench::untilListDrawn(w.lstRecords(), rows, [&] { w.btnCerca()->click(); });
    return w.lstRecords()->model()->rowCount();
}

// The contracts still to be paid, as the unpaid list lists them.
int unpaidContracts(const QString &archive)
{
    const records::RecordLayout &layout = records::TRecContratto();
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(archive));
    records::Record r(layout);
    int unpaid = 0;
    for (QByteArray bytes; !(bytes = file.read(layout.size())).isEmpty();) {
        r.setBytes(bytes);
        unpaid += r.getYesNo(u"DaSaldare").value_or(false) ? 1 : 0;
    }
    return unpaid;
}

void measureSearch(const bench::Case &c, const QString &archive, const QString &database)
{
    // A window of its own, shown: its first Cerca is the cold run, the desk's first search in
    // this window.
    TfrmTrovaContratti_DID_Moto w;
    w.show();
    bench::untilExposed(&w);
    const QStringList texts = bench::texts(c);
    const int expected = int(bench::sqliteSearch(c, database).size());
    QByteArray buffer;
    int ours = 0;
    qsizetype theirs = 0, rows = 0;
    const std::vector<bench::Timing> t =
        bench::interleaved(kRepetitions,
                           {[&] { bench::rawRead(archive, c.layout.size(), buffer); },
                            [&] { ours = searchOnce(w, expected); },
                            [&] { theirs = bench::sqliteSearch(c, database).size(); },
                            [&] { rows = bench::sqliteRows(c, database); }},
                           {{}, [&] { typeFilters(w, texts); }});
    if (ours != theirs || rows != theirs)
        qFatal("%s: %d lines against SQLite's %lld", c.name, ours, qint64(theirs));
    const QByteArray name = c.name;
    std::printf("%s: %d lines\n", c.name, ours);
    bench::printTiming(name + "_raw_read", t[0]);
    bench::printTiming(name, t[1]);
    bench::printTiming(name + "_sqlite", t[2]);
    bench::printTiming(name + "_sqlite_rows_only", t[3]);
    bench::printRatios(name + "_to_raw_read", t[1], t[0]);
    std::printf("ratio %s_to_sqlite: %.3f\n", c.name, t[1].median / t[2].median);
}

// The search with no filter on 1k, 20k and 200k contracts, each against its raw read.
void scaleSearch(const QString &archive, const records::RecordLayout &layout)
{
    std::vector<bench::ScalePoint> points;
    double peak = 0;
    for (const int count : {1000, 20000, 200000}) {
        bench::writeContracts(archive, count);
        TfrmTrovaContratti_DID_Moto w;
        w.show();
        bench::untilExposed(&w);
        QByteArray buffer;
        int lines = 0;
        const double before = bench::residentMb();
        bench::resetPeak();
        const std::vector<bench::Timing> t = bench::interleaved(
            count >= 200000 ? 7 : 15, {[&] { bench::rawRead(archive, layout.size(), buffer); },
                                       [&] { lines = searchOnce(w, count); }});
        if (count >= 200000)
            peak = bench::peakMb() - before;
        if (lines != count)
            qFatal("contract search: %d lines of %d", lines, count);
        const QByteArray name = "contract_search_" + QByteArray::number(count / 1000) + "k";
        bench::printTiming(name + "_raw_read", t[0]);
        bench::printTiming(name, t[1]);
        bench::printRatios(name + "_to_raw_read", t[1], t[0]);
        points.push_back({count, t[1].median});
    }
    bench::printScale("contract_search_scale", points, peak);
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    env::SetProgramFolder(dir.path());
    const contracts::Variant &moto = contracts::Moto();
    const QString archive = env::ProgramFile(QLatin1String(moto.archiveName));
    bench::writeContracts(archive, kContracts);
    const records::RecordLayout &layout = records::TRecContratto();

    const QStringList fields = contracts::SearchFields();
    const bench::Case cases[] = {
        {"search_no_filter", layout, contracts::ContractListLine(), fields, {}},
        // The contracts of customers whose name holds these letters.
        {"search_one_filter", layout, contracts::ContractListLine(), fields, {{2, "de"}}},
    };
    const QString database = dir.filePath(QStringLiteral("contratti.db"));
    bench::buildDatabase(cases[0], archive, database);
    for (const bench::Case &c : cases)
        measureSearch(c, archive, database);

    // The unpaid list, filled as each showing fills it, until drawn; closed untimed.
    {
        TfrmDaSaldare_DID_Moto w;
        w.ensureBuilt();
        QByteArray buffer;
        int lines = 0;
        const int unpaid = unpaidContracts(archive);
        const std::vector<bench::Timing> t = bench::interleaved(
            kRepetitions,
            {[&] { bench::rawRead(archive, layout.size(), buffer); },
             [&] {
                 bench::untilListDrawn(w.lstRecords(), unpaid, [&] { w.show(); });
                 lines = w.lstRecords()->model()->rowCount();
             }},
            {{}, [&] { w.close(); }});
        std::printf("unpaid_list: %d lines\n", lines);
        bench::printTiming("unpaid_list_raw_read", t[0]);
        bench::printTiming("unpaid_list", t[1]);
        bench::printRatios("unpaid_list_to_raw_read", t[1], t[0]);
    }

    // The export: grid fill and spreadsheet, against the same bytes written plainly.
    {
        const QString xls = env::ProgramFile(QLatin1String(moto.exportFile));
        const QString worksheet = QLatin1String(moto.worksheet);
        exporting::ExportTable table(exporting::ContractColumns());
        const double fill = medianMs(
            kRepetitions, [&] { exporting::FillFromArchive(table, archive, layout); }, 1);
        const double write = medianMs(
            kRepetitions, [&] { exporting::WriteSpreadsheet(xls, worksheet, table); }, 1);
        // The rows alone, made in memory as the export makes them: what the export adds to
        // the file's own cost.
        QByteArray rows;
        const double inMemory = medianMs(
            kRepetitions,
            [&] {
                rows.resize(0);
                exporting::ByteCursor cursor(rows);
                for (qsizetype r = 0; r < table.rowCount(); ++r)
                    table.appendFileRow(cursor, r);
            },
            1);
        const QByteArray same = readFile(xls);
        const QString plain = dir.filePath(QStringLiteral("Stessi_byte.xls"));
        const double rawWrite = medianMs(
            kRepetitions, [&] { fs::writeFileAtomically(plain, same); }, 1);
        std::printf("export file: %lld bytes\n", static_cast<long long>(same.size()));
        printFigure("export_grid_fill", fill);
        printFigure("export_write", write);
        printFigure("export_rows_in_memory", inMemory);
        printFigure("plain_write_same_bytes", rawWrite);
        printRatio("export_write_to_plain_write", write, rawWrite);
        printRatio("export_fill_and_write_to_plain_write", fill + write, rawWrite);
    }
    scaleSearch(archive, layout);
    return 0;
}
