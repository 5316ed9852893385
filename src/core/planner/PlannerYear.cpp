/*
 * Maps a fixed planner year of 366 days, with February 29 always present, between day indexes,
 * month-and-day pairs and the keys and control names the windows use. It also reads and writes one
 * vehicle's year file. LoadYear reads only the file's first record and trims each day's stored
 * bytes in place. It then decodes all the day texts in one pass into a single string, which
 * YearDays views by start and length. SaveYear writes a new first record built by YearRecord
 * through an atomic write, and keeps whatever followed the first record in the old file. The other
 * functions build the booked list, the printed grid and the dialog texts from a year's day texts,
 * which must number exactly kDays.
 */
#include "core/planner/PlannerYear.h"

#include "core/codec/Cp1252.h"
#include "core/env/Environment.h"
#include "core/env/FileIo.h"
#include "core/env/FileSystem.h"
#include "core/env/Log.h"
#include "core/env/WholeFileWrite.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"

#include <QFile>
#include <QFileInfo>

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace planner {
namespace {

// February keeps 29 days in every year, so each planner year has a slot for February 29;
// DayRefusal decides whether a given year really has that day.
constexpr std::array<int, 13> kMonthDays = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const char *const kAbbreviations[13] = {"",    "Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                        "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

// Index of the first day of each month, and one past the last day of December.
constexpr std::array<int, 14> monthStarts()
{
    std::array<int, 14> starts{};
    starts[1] = 0;
    for (int m = 1; m <= 12; ++m)
        starts[m + 1] = starts[m] + kMonthDays[m];
    return starts;
}
// From the loop, January starts at 0, February at 31 and March at 60, and entry 13 is 366, one
// past the last day.
constexpr std::array<int, 14> kMonthStart = monthStarts();
static_assert(kMonthStart[13] == kDays);
// These checks tie the table to kDays and to kFebruary29, which is index 59.
static_assert(kMonthStart[2] + 28 == kFebruary29);

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// YearRecord and BookedLines index days 0 to kDays - 1 directly, so a list of any other length is
// refused with invalid_argument before any use.
void requireDays(const QStringList &days)
{
    if (days.size() != kDays)
        throw std::invalid_argument("a planner year has 366 days");
}

} // namespace

int MonthDays(int month)
{
    return month >= 1 && month <= 12 ? kMonthDays[month] : 0;
}

Day DayAt(int index)
{
    if (index < 0 || index >= kDays)
        throw std::out_of_range("day index outside the year");
    // Walks the starts to find the month. Index 59 passes February's start of 31 but not March's
    // of 60, so it is month 2, day 59 - 31 + 1 = 29.
    int m = 1;
    while (index >= kMonthStart[m + 1])
        ++m;
    return {m, index - kMonthStart[m] + 1};
}

int IndexOf(int month, int day)
{
    // The day is checked against the month's length with February 29 allowed: IndexOf(2, 30) is
    // -1, and IndexOf(3, 1) is 60.
    if (month < 1 || month > 12 || day < 1 || day > kMonthDays[month])
        return -1;
    return kMonthStart[month] + day - 1;
}

QString MonthName(int month)
{
    return text::MonthName(month);
}

QString MonthAbbreviation(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(kAbbreviations[month]) : QString();
}

QString ControlPart(int index)
{
    const Day d = DayAt(index);
    // Index 59 gives the abbreviation, an underscore and the zero-padded day, as "Feb_29".
    return MonthAbbreviation(d.month) + u'_' + twoDigits(d.day);
}

QString Key(int index)
{
    // The lower-case form, as "feb_29", is the only form IndexOfKey accepts.
    return ControlPart(index).toLower();
}

int IndexOfKey(QStringView key)
{
    // "mmm_dd": a known month, an underscore, two digits naming a day the month has.
    if (key.size() != 6 || key.at(3) != u'_')
        return -1;
    const QChar d1 = key.at(4), d2 = key.at(5);
    if (d1 < u'0' || d1 > u'9' || d2 < u'0' || d2 > u'9')
        return -1;
    // The month part is compared with lower-cased abbreviations, so "feb_29" gives 59 while
    // "Feb_29" gives -1. A day the month lacks, as in "feb_30", is refused by IndexOf.
    for (int m = 1; m <= 12; ++m)
        if (key.first(3) == MonthAbbreviation(m).toLower())
            return IndexOf(m, (d1.unicode() - '0') * 10 + (d2.unicode() - '0'));
    return -1;
}

bool IsBooked(const QString &text)
{
    return !text::Trim(text).isEmpty();
}

const lists::LineBuilder &VehicleLine()
{
    static const lists::LineBuilder line(records::TRecVeicolo(), lists::PlannerVehicleLine());
    return line;
}

lists::ListEntries VehicleEntries(const QString &fleetPath)
{
    const records::FixedField plate = records::TRecVeicolo().field(u"Targa");
    // A vehicle without a plate has no year file, so it is not offered: told from the plate's
    // stored bytes, with no text made for it.
    return lists::collectSorted(fleetPath, VehicleLine(), [plate](QByteArrayView record) {
        return !lists::trimmedField(plate, record).isEmpty();
    });
}

QString YearFilePath(const QString &plate, const QString &year)
{
    return env::ProgramFile(QStringLiteral("Prenotazioni veicolo targa ") + plate +
                            QStringLiteral(" anno ") + year + QStringLiteral(".pln"));
}

bool PlateFitsFileName(const QString &plate)
{
    // The plate becomes part of the year file's name, so control codes and the characters Windows
    // file names cannot hold refuse it.
    for (QChar c : plate)
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            return false;
    return true;
}

bool IsFourDigitYear(const QString &year)
{
    return year.size() == 4 && text::IsAllDigits(year);
}

LoadResult LoadYear(const QString &path)
{
    LoadResult result;
    // Never waiting: a pipe or a device under a year's name is a year that cannot be read.
    const int fd = fileio::openRegularForReading(path);
    if (fd < 0) {
        // Any failure other than a missing file returns the result just as it was constructed.
        if (errno != ENOENT)
            return result;
        // The first showing of a plate and year leaves its empty file, as the desk expects;
        // a folder that cannot take it only means the close will report the failure.
        try {
            fs::createIfMissing(path);
        } catch (const FileError &e) {
            logging::logFailure(QStringLiteral("planner year, first showing"), e);
        }
        result.outcome = LoadOutcome::Missing;
        return result;
    }
    const auto closeFile = qScopeGuard([fd] { fileio::close(fd); });
    struct stat st = {};
    // As with writing, the owner's read bit counts even for a user whose rights ignore it.
    if (!fileio::status(fd, st) || !S_ISREG(st.st_mode) || !(st.st_mode & S_IRUSR))
        return result;
    // Only the first showing leaves a file without a whole record, and it leaves it empty;
    // bytes short of a record are what is left of a year, which a save must not wipe.
    if (st.st_size < kRecordSize) {
        // An empty file is a free year; 1 to kRecordSize - 1 bytes are a damaged one.
        result.outcome = st.st_size == 0 ? LoadOutcome::Free : LoadOutcome::Damaged;
        return result;
    }
    // Only the first record is read; SaveYear copies back whatever lies after it.
    QByteArray bytes(kRecordSize, Qt::Uninitialized);
    if (!fileio::readAt(fd, bytes.data(), kRecordSize, 0))
        return result;
    // Trimming the bytes is trimming the texts: Windows-1252 maps the codes 0 to 32 to
    // themselves and nothing else below 33.
    YearDays &days = result.days;
    // Each day field is a count byte followed by day.width bytes of text. The count is capped at
    // the width, so a damaged count cannot reach past its field.
    records::FixedField day = records::TRecPlanner().field(u"Giorni", 0);
    const int first = day.offset;
    bool booked = false;
    for (int i = 0; i < kDays; ++i, day.offset += day.size()) {
        const auto *d = reinterpret_cast<const unsigned char *>(bytes.constData() + day.offset);
        int from = 1, to = 1 + std::min(int(d[0]), day.width);
        while (from < to && d[from] <= 32)
            ++from;
        while (to > from && d[to - 1] <= 32)
            --to;
        // The start is counted from the first day's field, count bytes included, so it indexes the
        // decoded area directly: decoding gives one code unit per byte. A field with count 5
        // holding " ab  " ends with from 2 and to 4, so its start is its offset plus 2 and its
        // length is 2.
        days.m_start[i] = quint16(day.offset + from - first);
        days.m_length[i] = quint8(to - from);
        booked |= to > from;
    }
    // When no day holds text every length is zero, and the area is not decoded at all.
    if (booked) {
        // day.offset now lies one past the last day's field, so this is the size of all the day
        // fields together.
        const int area = day.offset - first;
        days.m_texts.resize(area);
        cp1252::decodeInto(bytes.constData() + first, area, days.m_texts.data());
    }
    result.outcome = LoadOutcome::Read;
    return result;
}

YearDays::YearDays() = default;

QStringView YearDays::view(int index) const
{
    Q_ASSERT(index >= 0 && index < kDays);
    return QStringView(m_texts).mid(m_start[index], m_length[index]);
}

QStringList YearDays::toList() const
{
    QStringList list;
    list.reserve(kDays);
    for (int i = 0; i < kDays; ++i)
        list << at(i);
    return list;
}

QByteArray YearRecord(const Vehicle &vehicle, const QStringList &days)
{
    requireDays(days);
    records::Record r(records::TRecPlanner());
    r.set(u"Veicolo", vehicle.tipo);
    r.set(u"Marca", vehicle.marca);
    r.set(u"Modello", vehicle.modello);
    r.set(u"Targa", vehicle.targa);
    for (int i = 0; i < kDays; ++i)
        r.set(u"Giorni", i, days.at(i));
    return r.bytes();
}

void SaveYear(const QString &path, const Vehicle &vehicle, const QStringList &days)
{
    const QByteArray record = YearRecord(vehicle, days);
    // The callback writes into the temporary file while the old file still lies at path. That lets
    // the old file be read there and its tail copied after the new record.
    fs::writeFileAtomically(path, [&](QIODevice &out) {
        if (out.write(record) != record.size())
            throw FileError(QStringLiteral("cannot write %1").arg(path));
        // Records after the first are nobody's but stay as they were.
        const int old = fileio::openRegularForReading(path);
        if (old < 0) {
            // With no old file, the new record is the whole file.
            if (errno == ENOENT)
                return;
            throw FileError(QStringLiteral("cannot read %1").arg(path));
        }
        const auto closeOld = qScopeGuard([old] { fileio::close(old); });
        // The old file is copied from kRecordSize onward, so every record after the first stays
        // byte for byte.
        switch (fileio::copyTo(old, kRecordSize, out)) {
        case fileio::Copy::Done:
            break;
        case fileio::Copy::ReadFailed:
            throw FileError(QStringLiteral("cannot read %1").arg(path));
        case fileio::Copy::WriteFailed:
            throw FileError(QStringLiteral("cannot write %1").arg(path));
        }
    });
}

QString BookedLine(int index, const QString &text)
{
    const Day d = DayAt(index);
    const QString name = MonthName(d.month);
    // The day is written as two digits, then the month name padded with spaces to 12 characters,
    // so the trimmed texts line up in the list.
    return twoDigits(d.day) + u' ' + name + QString(12 - name.size(), u' ') + text::Trim(text);
}

QStringList BookedLines(const QStringList &days)
{
    requireDays(days);
    QStringList lines;
    // Only days whose text holds more than whitespace give a line.
    for (int i = 0; i < kDays; ++i)
        if (IsBooked(days.at(i)))
            lines << BookedLine(i, days.at(i));
    return lines;
}

QString BookedListTitle(const QString &marca, const QString &modello, const QString &year)
{
    return QStringLiteral("Riepilogo prenotazioni veicolo ") + VehicleCaption(marca, modello) +
           QStringLiteral(" anno ") + text::Trim(year);
}

QString GridMemoName(int index)
{
    // Index 59 gives "txtFeb_29".
    return QStringLiteral("txt") + ControlPart(index);
}

QString GridMark(bool booked)
{
    return booked ? QStringLiteral("X") : QStringLiteral(" ");
}

QString GridTitle(const QString &year)
{
    return QStringLiteral("PLANNER PRENOTAZIONI ANNO ") + text::Trim(year);
}

QString GridFooter(const QDateTime &moment)
{
    return QStringLiteral("Stampa eseguita in data ") + text::FormatDate(moment.date()) +
           QStringLiteral(" alle ore ") + text::FormatTime(moment.time());
}

QString VehicleCaption(const QString &marca, const QString &modello)
{
    return text::Trim(marca) + u' ' + text::Trim(modello);
}

DayOpening OpenDay(int index, const QString &year, const QString &marca, const QString &modello,
                   const QString &cellText)
{
    const Day d = DayAt(index);
    // The key, as "feb_29", names the day. The title carries the day, the month name and the
    // trimmed year, followed by the vehicle caption and the trimmed cell text.
    return {Key(index),
            QStringLiteral("Prenotazione del %1 %2 ").arg(d.day).arg(MonthName(d.month)) +
                text::Trim(year),
            VehicleCaption(marca, modello), text::Trim(cellText)};
}

RangeOpening OpenRange(const QString &year, const QString &marca, const QString &modello)
{
    return {text::Trim(year), text::Trim(year), VehicleCaption(marca, modello)};
}

QString DayRefusal(int index, const QString &year)
{
    // Only February 29 can be refused, since every other index names a day that every year has.
    // The date check on 29/02 of the trimmed year decides it, so a leap year passes.
    if (index != kFebruary29)
        return {};
    const QString date = QStringLiteral("29/02/") + text::Trim(year);
    if (text::IsValidDate(date))
        return {};
    return QStringLiteral("Attenzione: la data ") + date +
           QStringLiteral(" non esiste.\n\r\n\rPer poter effettuare la prenotazione è necessario "
                          "indicare una data valida.");
}

} // namespace planner
