/*
 * Test data for booking archives: appendBookings opens or creates the archive at path with the
 * booking layout, fills one record per BookingRow with the same year for each, appends them in
 * list order and closes the file.
 */
#include "support/Bookings.h"

#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"

void appendBookings(const QString &path, std::initializer_list<BookingRow> bookings,
                    const QString &year)
{
    records::ArchiveFile f(path, records::TRecPrenotazione());
    f.openOrCreate();
    for (const BookingRow &b : bookings) {
        records::Record r(records::TRecPrenotazione());
        r.set(u"GiornoRit", QLatin1String(b.day));
        r.set(u"MeseRit", QLatin1String(b.month));
        r.set(u"AnnoRit", year);
        // The date joins day, month number and year; for example, row B1 with year 2024 gives
        // "15/09/2024" and the time "09:30".
        r.set(u"DataRit", QStringLiteral("%1/%2/%3")
                              .arg(QLatin1String(b.day), QLatin1String(b.monthNumber), year));
        r.set(u"OreRit", QLatin1String(b.hours));
        r.set(u"MinutiRit", QLatin1String(b.minutes));
        r.set(u"OraRit", QLatin1String(b.hours) + u':' + QLatin1String(b.minutes));
        r.set(u"Cliente", QLatin1String(b.customer));
        f.append(r);
    }
    f.close();
}

void appendFourBookings(const QString &path)
{
    // The rows are saved out of date order, and B3 comes after B1 on the same day with an earlier
    // time.
    appendBookings(path, {{"B1", "15", "Settembre", "09", "09", "30"},
                          {"B2", "03", "Gennaio", "01", "18", "00"},
                          {"B3", "15", "Settembre", "09", "08", "45"},
                          {"B4", "03", "Gennaio", "01", "07", "15"}});
}
