#pragma once

#include "core/lists/ListLine.h"
#include "core/lists/Order.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The planner's year of one vehicle: 366 day cells in calendar order with 29 February always
// present (index 59, whatever the year), each holding one short booking text. A day is booked
// exactly when its trimmed text is not empty.
namespace planner {

inline constexpr int kDays = 366;
inline constexpr int kFebruary29 = 59;
// Bytes of a day text in the year file, and the booking dialogs' typing limit.
inline constexpr int kTextWidth = 50;
// One year record: the vehicle (50, 50, 50, 30) and the 366 day texts.
inline constexpr int kRecordSize = 18850;

struct Day {
    int month; // 1..12
    int day;   // 1..31
};

// Days of a month in a leap year: February has its 29th cell every year.
int MonthDays(int month);
Day DayAt(int index);
// The index of a day, or -1 for a day no month has (30 February, 31 April...).
int IndexOf(int month, int day);

QString MonthName(int month);         // "gennaio" .. "dicembre"
QString MonthAbbreviation(int month); // "Gen" .. "Dic", the month part of control names
// "gen_01" .. "dic_31": the cell key the one-day dialog is given.
QString Key(int index);
// "Gen_01" .. "Dic_31": what follows lib, occ and mem in the names of the cell's controls.
QString ControlPart(int index);
// Exact match only; -1 for anything that is no cell's key.
int IndexOfKey(QStringView key);

bool IsBooked(const QString &text);

// The chooser's list: the line of every fleet vehicle that has a plate, in the list order, each
// with its record number. A missing fleet file is created empty; throws FileError when it
// cannot be read.
lists::ListEntries VehicleEntries(const QString &fleetPath);
const lists::LineBuilder &VehicleLine();

// The vehicle as the planner shows it and the year record stores it.
struct Vehicle {
    QString tipo, marca, modello, targa;
};

// "Prenotazioni veicolo targa <plate> anno <year>.pln", in the program folder.
QString YearFilePath(const QString &plate, const QString &year);
// The plate becomes part of a file name: no path separator, no character a file name cannot
// hold on the desks' systems, nothing below code 32.
bool PlateFitsFileName(const QString &plate);
// Exactly four ASCII digits.
bool IsFourDigitYear(const QString &year);

struct LoadResult;
LoadResult LoadYear(const QString &path);

enum class LoadOutcome {
    Missing, // there was no file: every day free (an empty file is created when the folder allows)
    Free,    // the file is empty, as the first showing leaves it: every day free
    Damaged, // the file was cut short of a whole record: the caller must not save over it
    Read,    // record 1 was read
    Failed,  // the file exists but cannot be read: the caller must not save over it
};
// The kDays trimmed texts of a loaded year. The day fields are decoded together into one
// buffer, since a full year would otherwise cost one allocation and one short decode per day
// before any cell shows it; a text becomes a string of its own only when asked for.
class YearDays {
public:
    YearDays();
    int size() const { return kDays; }
    QStringView view(int index) const;
    QString at(int index) const { return view(index).toString(); }
    QStringList toList() const;

private:
    friend LoadResult LoadYear(const QString &path);
    QString m_texts; // the day fields as stored, decoded in one pass
    std::array<quint16, kDays> m_start{};
    std::array<quint8, kDays> m_length{};
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Failed;
    YearDays days;
};
// Reads record 1 without ever opening the file for writing, so a read-only file shows its
// bookings. Never throws.
LoadResult LoadYear(const QString &path);
// Writes record 1 (vehicle and days, trimmed and cut to their widths) and keeps every byte of
// the old file after it, in one atomic replace: a failure leaves the old file whole and throws
// FileError. `days` holds kDays texts.
void SaveYear(const QString &path, const Vehicle &vehicle, const QStringList &days);
// The record bytes SaveYear writes first.
QByteArray YearRecord(const Vehicle &vehicle, const QStringList &days);

// Booked-days list: "dd " + month name padded to 12 + trimmed text, for each booked day in
// calendar order.
QString BookedLine(int index, const QString &text);
QStringList BookedLines(const QStringList &days);
QString BookedListTitle(const QString &marca, const QString &modello, const QString &year);

// Year grid: the memo of each day, its text, the title and the footer.
QString GridMemoName(int index); // "txtGen_01"
QString GridMark(bool booked);   // "X" or " "
QString GridTitle(const QString &year);
QString GridFooter(const QDateTime &moment);

// What a day click hands to the one-day booking dialog.
struct DayOpening {
    QString key;
    QString heading; // "Prenotazione del 5 marzo 2025"
    QString vehicle; // make + " " + model
    QString text;    // the cell's text, trimmed
};
// Make and model as the dialogs show them: both trimmed, one blank between, kept when empty.
QString VehicleCaption(const QString &marca, const QString &modello);
DayOpening OpenDay(int index, const QString &year, const QString &marca, const QString &modello,
                   const QString &cellText);
// What the range button hands to the date-range booking dialog: the year as both ends' year,
// and the vehicle caption. The dialog starts with its four day and month lists empty.
struct RangeOpening {
    QString startYear;
    QString endYear;
    QString vehicle;
};
RangeOpening OpenRange(const QString &year, const QString &marca, const QString &modello);
// The warning a click on this day gives instead of opening it, or an empty text: only
// 29 February of a year that has none is refused.
QString DayRefusal(int index, const QString &year);

} // namespace planner
