#pragma once

#include <QByteArray>
#include <QString>

namespace exporting {

class ExportTable;

// Which bookings of a year archive a summary takes: the whole year, one month or one day of
// pick-up. Month and day are the lower-case names the choice lists stand for ("gennaio",
// "01"); an empty name (nothing chosen) takes nothing.
struct SummaryChoice {
    enum class Scope { Year, Month, Day };
    Scope scope = Scope::Year;
    QString year;
    QString month;
    QString day;
};

// "gennaio" .. "dicembre" for items 0..11, "01" .. "31" for items 0..30; empty otherwise.
QString MonthName(int item);
QString DayName(int item);

// Whether a booking record (its bytes) is taken by the choice.
bool IsTaken(const QByteArray &record, const SummaryChoice &choice);

// The pick-up key "Codice Univoco": month of the pick-up date, then day, hours and minutes,
// MMDDHHNN for a booking saved by the card, so text order is pick-up order within a year.
QString PickupKey(const QByteArray &record);

enum class SummaryFill {
    EmptyArchive, // the archive holds no record: the table is left as it was
    Filled,       // the taken bookings, in pick-up order (possibly none)
};

// Fills the summary table (the booking summary columns) from the year archive at path: one
// row per taken booking, column 0 the count of rows taken so far, then ordered by the pick-up
// key with equal keys in file order, all of one state of the archive: a save by another desk
// during the fill throws ArchiveChanged. A file that cannot be opened or read throws FileError.
SummaryFill FillSummary(ExportTable &table, const QString &path, const SummaryChoice &choice);

} // namespace exporting
