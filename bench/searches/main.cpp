// The archive searches of the list windows against two references measured in the same run.
//
// A search reads a whole archive, tests its filters on every record and builds the sorted
// lines of the matches. It is measured on 20,000 customers and on 50,000 bookings of a year,
// with no filter and with two filters, against:
// - a raw sequential read of the same file in large blocks, touching every record (target:
//   each search within 3 times of it);
// - SQLite on the same rows and filters in a database file: LIKE '%...%' (which folds A to Z
//   as the search does) selects the rows, and the same lines are built and put in the same
//   order (target: no slower than SQLite).
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to its reference,
// "ratio <name>: <value>".

#include "core/lists/ListLine.h"
#include "core/lists/Order.h"
#include "core/lists/Search.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "support/Bench.h"
#include "support/SqliteSearch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using bench::buildDatabase;
using bench::Case;
using bench::medianMs;
using bench::printFigure;
using bench::printRatio;
using bench::rawSequentialRead;
using bench::sqliteSearch;

namespace {

void measure(const Case &c, const QString &archive, const QString &database, int repetitions)
{
    const lists::LineBuilder line(c.layout, c.line);
    const lists::FilterSet filters(c.layout, c.filterFields, texts(c));
    qsizetype ours = 0, theirs = 0;
    const double search = medianMs(
        repetitions, [&] { ours = lists::search(archive, line, filters).size(); }, 3);
    const double sqlite = medianMs(
        repetitions, [&] { theirs = sqliteSearch(c, database).size(); }, 3);
    if (ours != theirs)
        qFatal("%s: %lld lines against SQLite's %lld", c.name, qint64(ours), qint64(theirs));
    const double raw = rawSequentialRead(archive, c.layout.size(), repetitions);
    const QByteArray name = c.name;
    std::printf("%s: %lld lines\n", c.name, qint64(ours));
    printFigure(name + "_raw_read", raw);
    printFigure(name + "_search", search);
    printFigure(name + "_sqlite", sqlite);
    printRatio(name + "_search_to_raw_read", search, raw);
    printRatio(name + "_search_to_sqlite", search, sqlite);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int kCustomers = 20000;
    constexpr int kBookings = 50000;
    constexpr int kRepetitions = 31;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    const QStringList customerFilters = {"Cognome",   "Ditta",  "PartitaIva", "CodFisc",
                                         "ComuneRes", "NumPat", "Conducente", "CodiceDest",
                                         "Questioni", "Note"};
    const QStringList bookingFilters = {"DataRit", "DataRic", "Veicolo", "Marca",   "Modello",
                                        "Targa",   "Cliente", "CodFisc", "SedeRit", "SedeRic"};
    const Case cases[] = {
        {"customers_no_filter", records::TRecCliente(), lists::CustomerLine(), customerFilters, {}},
        {"customers_two_filters",
         records::TRecCliente(),
         lists::CustomerLine(),
         customerFilters,
         {{0, "COGNOME 1"}, {9, "note"}}},
        {"bookings_no_filter",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {}},
        {"bookings_two_filters",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {{0, "/06/"}, {6, "cliente 1"}}},
    };

    const QString customers = dir.filePath("Clienti.pro");
    const QString bookings = dir.filePath("2031.car");
    bench::writeCustomers(customers, kCustomers);
    bench::writeBookings(bookings, kBookings);
    const QString customersDb = dir.filePath("clienti.db");
    const QString bookingsDb = dir.filePath("prenotazioni.db");
    buildDatabase(cases[0], customers, customersDb);
    buildDatabase(cases[2], bookings, bookingsDb);

    for (const Case &c : cases) {
        const bool isCustomers = &c.layout == &records::TRecCliente();
        measure(c, isCustomers ? customers : bookings, isCustomers ? customersDb : bookingsDb,
                kRepetitions);
    }
    return 0;
}
