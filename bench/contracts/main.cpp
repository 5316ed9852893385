// The contract lists and the contract export on 20,000 contracts, run through the windows'
// own code, against references measured in the same run:
// - the search (no filter: every contract, sorted; one filter) and the unpaid list: reading,
//   testing, building the lines, sorting and filling the list's model of the real windows,
//   against a raw sequential read of the same file (target: within 3 times); SQLite's LIKE
//   query over the same rows, building the same lines in the same order, is printed too;
// - the export: the grid filled from the archive and the spreadsheet written, against
//   writing the same bytes with the plain whole-file routine (target: within 2 times); the
//   rows made in memory alone are printed too.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio, "ratio <name>: <value>".

#include "contracts/ExpContratti_DID.h"
#include "contracts/TrovaContratti_DID.h"
#include "core/contracts/Contratti.h"
#include "core/env/Environment.h"
#include "core/env/FileSystem.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"
#include "support/SqliteSearch.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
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

// The search window's Cerca with these filters typed; the lines it lists.
int searchOnce(TfrmTrovaContratti_DID &w, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        w.filterEdit(i)->setText(texts[i]);
    w.btnCercaClick();
    return w.lstRecords()->count();
}

void measureSearch(const bench::Case &c, const QString &database, double raw)
{
    TfrmTrovaContratti_DID_Moto w;
    w.ensureBuilt();
    const QStringList texts = bench::texts(c);
    int ours = 0;
    const double search = medianMs(
        kRepetitions, [&] { ours = searchOnce(w, texts); }, 2);
    qsizetype theirs = 0;
    const double sqlite = medianMs(
        kRepetitions, [&] { theirs = bench::sqliteSearch(c, database).size(); }, 2);
    if (ours != theirs)
        qFatal("%s: %d lines against SQLite's %lld", c.name, ours, qint64(theirs));
    const QByteArray name = c.name;
    std::printf("%s: %d lines\n", c.name, ours);
    printFigure(name, search);
    printFigure(name + "_sqlite", sqlite);
    printRatio(name + "_to_raw_read", search, raw);
    printRatio(name + "_to_sqlite", search, sqlite);
}

} // namespace

int main(int argc, char *argv[])
{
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

    const double raw = bench::rawSequentialRead(archive, layout.size(), kRepetitions);
    printFigure("raw_read_20000_contracts", raw);

    const QStringList fields = contracts::SearchFields();
    const bench::Case cases[] = {
        {"search_no_filter", layout, contracts::ContractListLine(), fields, {}},
        {"search_one_filter", layout, contracts::ContractListLine(), fields, {{2, "cliente 1"}}},
    };
    const QString database = dir.filePath(QStringLiteral("contratti.db"));
    bench::buildDatabase(cases[0], archive, database);
    for (const bench::Case &c : cases)
        measureSearch(c, database, raw);

    // The unpaid list, filled as each showing fills it.
    {
        TfrmDaSaldare_DID_Moto w;
        w.ensureBuilt();
        int lines = 0;
        const double unpaid = medianMs(
            kRepetitions,
            [&] {
                w.show();
                lines = w.lstRecords()->count();
                w.hide();
            },
            2);
        std::printf("unpaid_list: %d lines\n", lines);
        printFigure("unpaid_list", unpaid);
        printRatio("unpaid_list_to_raw_read", unpaid, raw);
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
    return 0;
}
