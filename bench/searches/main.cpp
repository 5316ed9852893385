// The archive searches as the desk waits for them: the search window's Cerca (filters typed,
// the archive read, the lines built, sorted and handed to the list through its model, the
// result panel shown), against references run in the same rounds of the same process:
// - a raw sequential read of the same file in large blocks into a buffer kept from read to
//   read, touching every record (goals: customers 20k within 3 times, its first, cold search
//   within 5; bookings 50k within 5, cold within 8). The first search is clicked a quarter of
//   a second after its window shows, as the desk's quickest click; clicked at the very
//   instant, as no person can, it is printed beside;
// - SQLite on the same rows in a database file: a plain AND of LIKE '%...%' (which folds A to
//   Z as the search does) selects the rows, and the same lines are built and put in the same
//   order; SQLite's rows alone are printed beside it.
// Then a scale line per search: the time per record at 1,000, 20,000 and 200,000 records (goal:
// 200k within 1.5 times of 20k) and the peak memory of the 200k searches.
//
// Output: "<name>: <value> ms" (median, then cold first run, min, max) and
// "ratio <name>: <value>".

#include "bookings/Prenotazioni.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/lists/ListLine.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "customers/TrovaClienti.h"
#include "support/Bench.h"
#include "support/Rounds.h"
#include "support/SqliteSearch.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

using bench::Case;

namespace {

constexpr int kRounds = 21;

// The desk's first click comes a moment after the window shows: a quarter of a second is quick
// for a person who only moves to Cerca, and typing a filter takes longer. The window readies
// its memory meanwhile; the same first search clicked the instant the window shows is printed
// too.
constexpr auto kFirstClick = std::chrono::milliseconds(250);

// A search window as its opener shows it; Cerca with the case's filters typed.
struct Window {
    explicit Window(bool customers, std::chrono::milliseconds firstClick = kFirstClick)
    {
        if (customers)
            w = std::make_unique<TfrmTrovaClienti>();
        else
            w = std::make_unique<TfrmTrovaPrenotazioni>();
        w->ensureBuilt();
        w->show();
        QApplication::processEvents();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < firstClick.count()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int cerca(const QStringList &texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            w->filterEdit(i)->setText(texts[i]);
        w->btnCercaClick();
        return w->lstRecords()->model()->rowCount();
    }
    std::unique_ptr<TSearchWindow> w;
};

bool isCustomers(const Case &c)
{
    return &c.layout == &records::TRecCliente();
}

// The booking search reads the year the booking card has open.
void openYear(const QString &path)
{
    frmPrenotazioni->ui()->lblFile->setText(path);
}

void measure(const Case &c, const QString &archive, const QString &database)
{
    if (!isCustomers(c))
        openYear(archive);
    const QStringList texts = bench::texts(c);
    QByteArray buffer;
    int ours = 0;
    qsizetype theirs = 0, rows = 0;
    // A window of its own, shown: its first Cerca is the cold run, the desk's first search.
    std::vector<bench::Timing> t;
    {
        Window window(isCustomers(c));
        t = bench::interleaved(kRounds, {[&] { bench::rawRead(archive, c.layout.size(), buffer); },
                                         [&] { ours = window.cerca(texts); },
                                         [&] { theirs = bench::sqliteSearch(c, database).size(); },
                                         [&] { rows = bench::sqliteRows(c, database); }});
    }
    if (ours != theirs || rows != theirs)
        qFatal("%s: %d lines against SQLite's %lld", c.name, ours, qint64(theirs));
    // Another window of its own, its first search clicked as it shows.
    double atOnce = 0;
    {
        Window other(isCustomers(c), std::chrono::milliseconds(0));
        QElapsedTimer clock;
        clock.start();
        if (other.cerca(texts) != ours)
            qFatal("%s: another window found other lines", c.name);
        atOnce = double(clock.nsecsElapsed()) / 1e6;
    }
    const QByteArray name = c.name;
    std::printf("%s: %d lines\n", c.name, ours);
    bench::printTiming(name + "_raw_read", t[0]);
    bench::printTiming(name + "_window_search", t[1]);
    std::printf("%s_window_search first run clicked as the window shows: %f ms\n", c.name, atOnce);
    bench::printTiming(name + "_sqlite", t[2]);
    bench::printTiming(name + "_sqlite_rows_only", t[3]);
    bench::printRatios(name + "_window_search_to_raw_read", t[1], t[0]);
    std::printf("ratio %s_window_search_to_raw_read first run clicked as the window shows: %.3f\n",
                c.name, atOnce / t[0].median);
    std::printf("ratio %s_window_search_to_sqlite: %.3f\n", c.name, t[1].median / t[2].median);
}

// The same search, no filter, on 1k, 20k and 200k records, each against its raw read.
void scale(const char *name, bool customers, const QString &dir)
{
    const records::RecordLayout &layout =
        customers ? records::TRecCliente() : records::TRecPrenotazione();
    std::vector<bench::ScalePoint> points;
    double peak = 0;
    for (const int count : {1000, 20000, 200000}) {
        const QString path =
            customers ? env::ProgramFile(TfrmClienti::ArchiveName()) : dir + "/2032.car";
        if (customers)
            bench::writeCustomers(path, count);
        else
            bench::writeBookings(path, count);
        if (!customers)
            openYear(path);
        const QStringList texts(10);
        Window window(customers);
        QByteArray buffer;
        const double before = bench::residentMb();
        bench::resetPeak();
        int lines = 0;
        const int rounds = count >= 200000 ? 7 : count >= 20000 ? 11 : 21;
        const std::vector<bench::Timing> t =
            bench::interleaved(rounds, {[&] { bench::rawRead(path, layout.size(), buffer); },
                                        [&] { lines = window.cerca(texts); }});
        if (lines != count)
            qFatal("%s: %d lines of %d", name, lines, count);
        if (count >= 200000)
            peak = bench::peakMb() - before;
        const QByteArray at = QByteArray(name) + "_" + QByteArray::number(count / 1000) + "k";
        bench::printTiming(at + "_raw_read", t[0]);
        bench::printTiming(at + "_window_search", t[1]);
        bench::printRatios(at + "_window_search_to_raw_read", t[1], t[0]);
        points.push_back({count, t[1].median});
    }
    bench::printScale(name, points, peak);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kCustomers = 20000;
    constexpr int kBookings = 50000;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    env::SetProgramFolder(dir.path());
    frmPrenotazioni = new TfrmPrenotazioni;
    frmPrenotazioni->ensureBuilt();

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

    const QString customers = env::ProgramFile(TfrmClienti::ArchiveName());
    const QString bookings = dir.filePath("2031.car");
    bench::writeCustomers(customers, kCustomers);
    bench::writeBookings(bookings, kBookings);
    const QString customersDb = dir.filePath("clienti.db");
    const QString bookingsDb = dir.filePath("prenotazioni.db");
    bench::buildDatabase(cases[0], customers, customersDb);
    bench::buildDatabase(cases[2], bookings, bookingsDb);

    for (const Case &c : cases)
        measure(c, isCustomers(c) ? customers : bookings,
                isCustomers(c) ? customersDb : bookingsDb);

    scale("customer_search_scale", true, dir.path());
    scale("booking_search_scale", false, dir.path());
    delete frmPrenotazioni;
    frmPrenotazioni = nullptr;
    return 0;
}
