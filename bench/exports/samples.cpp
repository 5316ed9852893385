// The sample exports that bench/calc-check.sh hands to a real spreadsheet program: small
// archives holding what a spreadsheet may misread, each export with a UTF-8 dump of its grid
// as the file should read back (header titles, then every row's cells 1..n, trimmed).

#include "core/export/BookingSummary.h"
#include "core/export/ExportColumns.h"
#include "core/export/ExportTable.h"
#include "core/export/Spreadsheet.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<QString, QString>>;

// The texts a spreadsheet program could take for markup, numbers or formulas.
const QString kTricky[] = {
    QStringLiteral("Bar \"Da Gino\" & figli"),
    QStringLiteral("<b>non grassetto</b>"),
    QStringLiteral("Perché sì, è così"),
    QStringLiteral("50 €"),
    QStringLiteral("=1+1"),
    QStringLiteral("00184"),
    QStringLiteral("0612345678"),
    QStringLiteral("1/2"),
    QStringLiteral("  spazi   in   mezzo  "),
    QString(),
};

// Any file already at the path is removed first, so the appends that follow begin on an empty
// archive instead of after records from an earlier run. Each record starts as a new Record of the
// layout, and only the named fields are set on it.
void writeArchive(const QString &path, const records::RecordLayout &layout,
                  const std::vector<Fields> &records)
{
    QFile::remove(path);
    records::ArchiveFile f(path, layout);
    f.openOrCreate();
    for (const Fields &fields : records) {
        records::Record r(layout);
        // Pairs are set in list order. The fixed pairs that callers append at the end are
        // therefore set after the tricky text in the same field.
        for (const auto &[name, value] : fields)
            r.set(name, value);
        f.append(r);
    }
    f.close();
}

// One record per tricky text, that text in every field of the record but the few named.
std::vector<Fields> trickyRecords(const records::RecordLayout &layout, const Fields &fixed = {})
{
    // Builds one record per entry of kTricky, which makes ten records, the last one built from an
    // empty QString.
    std::vector<Fields> out;
    for (const QString &text : kTricky) {
        Fields fields;
        for (const QString &name : layout.fieldNames()) {
            // Fields whose names begin with File or Desc get no tricky text and keep what a new
            // Record holds.
            if (name.startsWith(u"File") || name.startsWith(u"Desc"))
                continue;
            fields.emplace_back(name, text);
        }
        // The fixed pairs go after the tricky ones, so writeArchive sets them last.
        for (const auto &f : fixed)
            fields.push_back(f);
        out.push_back(std::move(fields));
    }
    return out;
}

// Doubles every double quote and wraps the whole cell in quotes. For example, a"b becomes "a""b",
// and an empty cell becomes "".
QString csvCell(const QString &cell)
{
    QString quoted = cell;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The grid as the file should read back, one CSV line per row, every cell quoted.
void writeDump(const QString &path, const exporting::ExportTable &table)
{
    QStringList lines;
    QStringList header;
    for (const exporting::Column &c : table.columns())
        header << csvCell(c.exportTitle);
    lines << header.join(u',');
    for (qsizetype r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        // Row cells are read from column index 1 onward, so column 0 never reaches the dump. Each
        // cell is trimmed with text::Trim before it is quoted.
        for (int c = 1; c < table.columnCount(); ++c)
            cells << csvCell(text::Trim(table.cell(r, c)));
        lines << cells.join(u',');
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // Lines are joined with newlines and end with one more, then written as UTF-8. A table with no
    // rows gives the header line alone.
    f.write((lines.join(u'\n') + u'\n').toUtf8());
}

// Writes the export and its expected-grid dump side by side from the same table, as name.xls and
// name.grid.csv. It prints the .xls name on stdout, one line per sample.
void sample(const QString &folder, const QString &name, const QString &worksheet,
            exporting::ExportTable &table)
{
    exporting::WriteSpreadsheet(QDir(folder).filePath(name + QStringLiteral(".xls")), worksheet,
                                table);
    writeDump(QDir(folder).filePath(name + QStringLiteral(".grid.csv")), table);
    std::printf("%s.xls\n", qPrintable(name));
}

} // namespace

int writeSamples(const QString &folder)
{
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    const QDir dir(folder);
    // The source archives go in the archivi subfolder, apart from the samples themselves.
    const QString archives = dir.filePath(QStringLiteral("archivi"));
    QDir().mkpath(archives);
    const auto archive = [&](const char *name) {
        return QDir(archives).filePath(QLatin1String(name));
    };

    // The three plain archives: one record per tricky text.
    const struct {
        const char *name;
        const char *worksheet;
        const records::RecordLayout &layout;
        QList<exporting::Column> (*columns)();
    } plain[] = {
        {"Clienti", "Riepilogo Clienti", records::TRecCliente(), exporting::CustomerColumns},
        {"Parco_Veicoli", "Parco Veicoli", records::TRecVeicolo(), exporting::FleetColumns},
        {"Tariffario", "Tariffario Noleggi", records::TRecTariffa(), exporting::TariffColumns},
    };
    // Each plain archive is written, read back through FillFromArchive into its own column set,
    // then exported with its worksheet title.
    for (const auto &p : plain) {
        const QString path =
            QDir(archives).filePath(QString::fromLatin1(p.name) + QStringLiteral(".pro"));
        writeArchive(path, p.layout, trickyRecords(p.layout));
        exporting::ExportTable t(p.columns());
        exporting::FillFromArchive(t, path, p.layout);
        sample(folder, QLatin1String(p.name), QLatin1String(p.worksheet), t);
    }
    {
        // Every booking of 2024, picked up on 15 September at a different hour.
        const auto &layout = records::TRecPrenotazione();
        std::vector<Fields> bookings = trickyRecords(layout);
        // The hour counts down once per booking, so the ten bookings get 23 down to 14. Each hour
        // is padded to two digits with zeros.
        int hour = 23;
        for (Fields &b : bookings) {
            const QString hh = QStringLiteral("%1").arg(hour--, 2, 10, QChar(u'0'));
            // The pickup fields are appended after the tricky pairs, so they are set last.
            b.insert(b.end(), {{"GiornoRit", QStringLiteral("15")},
                               {"MeseRit", QStringLiteral("Settembre")},
                               {"AnnoRit", QStringLiteral("2024")},
                               {"DataRit", QStringLiteral("15/09/2024")},
                               {"OreRit", hh},
                               {"MinutiRit", QStringLiteral("30")}});
        }
        writeArchive(archive("2024.car"), layout, bookings);
        exporting::ExportTable t(exporting::BookingColumns());
        exporting::FillFromArchive(t, archive("2024.car"), layout);
        sample(folder, QStringLiteral("Prenotazioni_Veicoli"),
               QStringLiteral("Prenotazioni Veicoli"), t);
        // The year scope "2024" matches the AnnoRit given to every booking above. The summary is
        // built from the same archive as the booking export.
        exporting::ExportTable s(exporting::BookingSummaryColumns());
        exporting::FillSummary(
            s, archive("2024.car"),
            {exporting::SummaryChoice::Scope::Year, QStringLiteral("2024"), {}, {}});
        sample(folder, QStringLiteral("Riepilogo_Annuale"), QStringLiteral("Prenotazioni Veicoli"),
               s);
    }
    {
        exporting::ExportTable t(exporting::CustomerColumns());
        // Vuoto.pro is removed and never written, so the fill reads a path with no file. The
        // sample shows what the fill and the export make of an archive that does not exist.
        QFile::remove(archive("Vuoto.pro"));
        exporting::FillFromArchive(t, archive("Vuoto.pro"), records::TRecCliente());
        sample(folder, QStringLiteral("Archivio_Vuoto"), QStringLiteral("Riepilogo Clienti"), t);
    }
    return 0;
}
