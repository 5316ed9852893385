#include "core/export/BookingSummary.h"

#include "core/export/ExportTable.h"
#include "core/records/ArchiveFile.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <array>

namespace exporting {
namespace {

struct BookingFields {
    records::FixedField giorno, mese, anno, data, ore, minuti;
};

const BookingFields &fields()
{
    static const BookingFields f = [] {
        const records::RecordLayout &l = records::TRecPrenotazione();
        return BookingFields{l.field(u"GiornoRit"), l.field(u"MeseRit"), l.field(u"AnnoRit"),
                             l.field(u"DataRit"),   l.field(u"OreRit"),  l.field(u"MinutiRit")};
    }();
    return f;
}

} // namespace

QString MonthName(int item)
{
    static const std::array<const char *, 12> names = {
        "gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
        "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
    if (item < 0 || item >= int(names.size()))
        return {};
    return QLatin1String(names[std::size_t(item)]);
}

QString DayName(int item)
{
    if (item < 0 || item > 30)
        return {};
    return QStringLiteral("%1").arg(item + 1, 2, 10, QLatin1Char('0'));
}

bool IsTaken(const QByteArray &record, const SummaryChoice &choice)
{
    const BookingFields &f = fields();
    if (text::LowerCase(f.anno.load(record)) != choice.year)
        return false;
    if (choice.scope == SummaryChoice::Scope::Year)
        return true;
    if (choice.month.isEmpty() || text::LowerCase(f.mese.load(record)) != choice.month)
        return false;
    if (choice.scope == SummaryChoice::Scope::Month)
        return true;
    return !choice.day.isEmpty() && text::LowerCase(f.giorno.load(record)) == choice.day;
}

QString PickupKey(const QByteArray &record)
{
    const BookingFields &f = fields();
    return text::TakeMid(f.data.load(record), 4, 2) + f.giorno.load(record) + f.ore.load(record) +
           f.minuti.load(record);
}

SummaryFill FillSummary(ExportTable &table, const QString &path, const SummaryChoice &choice)
{
    records::ArchiveFile file(path, records::TRecPrenotazione());
    file.openOrCreate();
    if (file.recordCount() == 0) {
        file.close();
        return SummaryFill::EmptyArchive;
    }
    table.resetRows(0);
    const auto &columns = table.columns();
    file.forEachRecord([&](qint64, QByteArrayView bytes) {
        const QByteArray record = QByteArray::fromRawData(bytes.data(), bytes.size());
        if (!IsTaken(record, choice))
            return;
        const qsizetype r = table.appendRow();
        table.cell(r, 0) = QString::number(r + 1);
        for (int c = 0; c < columns.size(); ++c)
            table.cell(r, c + 1) = columns[c].value(record);
    });
    file.close();
    table.SortGridByColumn(table.columnCount() - 1);
    return SummaryFill::Filled;
}

} // namespace exporting
