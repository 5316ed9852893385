// The archive searches as the desk waits for them: from the click on Cerca until the list is
// drawn on the screen (the window shown, the result painted in the event loop), on records
// filled as a desk fills them. Against references run in the same rounds of the same process:
// - a raw sequential read of the same file in large blocks into a buffer kept from read to
//   read, touching every record (goals: customers 20k within 2.5 times, with two filters
//   within 2; bookings 50k within 4);
// - SQLite on the same rows in a database file: a plain AND of LIKE '%...%' (which folds A to
//   Z as the search does) selects the rows, and the same lines are built and put in the same
//   order; SQLite's rows alone are printed beside it.
// The first search of the day runs in a fresh process per trial: the window set built, the
// search window shown, Cerca clicked as soon as it is on the screen, the time until the list
// is drawn, against the warm raw read (goals: customers 20k within 5, bookings 50k within 6).
// Beside it, the same search clicked again in each of those processes: no goal, it shows what
// of the first is the process's first use of its memory, code and fonts.
// Memory, each in a fresh process, from before the window is shown over the launcher: what the
// shown, unused window holds (goal: 4 MiB), the peak of its first search above that, and what it
// keeps after Esci (goal at 200k: 8 MiB). Then a scale line per search: the time per record at
// 1,000, 20,000 and 200,000 records (goal: 200k within 1.2 times of 20k).
//
// Output: "<name>: <value> ms" (median, min, max) and "ratio <name>: <value>"; memory in MiB.
// Every figure twice, on two cores and on all (support/Cores.h).

#include "app/Avvio.h"
#include "app/Desk.h"
#include "app/WindowSet.h"
#include "bookings/Prenotazioni.h"
#include "bookings/TrovaPrenotazioni.h"
#include "common/Globals.h"
#include "core/env/Environment.h"
#include "core/lists/ListLine.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "core/text/Text.h"
#include "customers/Clienti.h"
#include "customers/TrovaClienti.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Drawn.h"
#include "support/Rounds.h"
#include "support/SqliteSearch.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using bench::Case;

namespace {

constexpr int kRounds = 21;
constexpr int kFreshTrials = 9;

// What a search window leaves in the process after it is closed, measured once the desk has
// left it alone for a moment.
constexpr int kSettleMs = 300;

void typeFilters(TSearchWindow &w, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i)
        w.filterEdit(i)->setText(texts[i]);
}

// Cerca clicked; returns when the list of `rows` lines is drawn.
void clickCerca(TSearchWindow &w, int rows)
{
    bench::untilListDrawn(w.lstRecords(), rows, [&] { w.btnCerca()->click(); });
}

bool isCustomers(const Case &c)
{
    return &c.layout == &records::TRecCliente();
}

// The booking search reads the year the booking card has open.
void openYear(const QString &path)
{
    frmPrenotazioni->ui()->lblFile->setText(path);
}

std::unique_ptr<TSearchWindow> shownWindow(bool customers)
{
    std::unique_ptr<TSearchWindow> w;
    if (customers)
        w = std::make_unique<TfrmTrovaClienti>();
    else
        w = std::make_unique<TfrmTrovaPrenotazioni>();
    w->show();
    bench::untilExposed(w.get());
    return w;
}

// The records of an archive in which `needle` occurs in `field` (every record without one),
// and the characters of their list lines: what a search finds and the text it has to hold.
struct Found {
    int records = 0;
    double lineMiB = 0;
};

Found found(const QString &path, const records::RecordLayout &layout,
            std::span<const lists::Column> line, const QString &field, const QString &needle)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    records::Record r(layout);
    qint64 chars = 0;
    Found f;
    for (QByteArray bytes; !(bytes = file.read(layout.size())).isEmpty();) {
        r.setBytes(bytes);
        if (!needle.isEmpty() && !r.get(field).contains(needle, Qt::CaseInsensitive))
            continue;
        ++f.records;
        for (const lists::Column &c : line) {
            switch (c.kind) {
            case lists::Column::Label:
                chars += QString::fromUtf8(c.text).size();
                break;
            case lists::Column::Unpadded:
                chars += text::Trim(r.get(QString::fromLatin1(c.text))).size();
                break;
            default:
                chars += c.width;
            }
        }
    }
    f.lineMiB = double(chars) * 2 / (1 << 20);
    return f;
}

// A fresh process of this benchmark (support/Cores.h leaves its `--` mode alone): the window
// set built, one search window shown, Cerca clicked at once.
struct Child {
    bool customers;
    QString folder;
    QString year; // the bookings' archive
    int filter = -1;
    QString text;
    int rows = 0;
};

// "<name>: <value>" lines of a child's output.
double valueOf(const QByteArray &output, const char *name)
{
    const QByteArray prefix = QByteArray(name) + ": ";
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).split(' ').first().toDouble();
    qFatal("no %s in the fresh process's output:\n%s", name, output.constData());
}

QByteArray runChild(const char *mode, const Child &c)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(mode),
             c.customers ? QStringLiteral("customers") : QStringLiteral("bookings"), c.folder,
             c.year, QString::number(c.filter), c.text, QString::number(c.rows)});
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("the fresh process of the search failed");
    return p.readAllStandardOutput();
}

// The fresh process itself. "first": Cerca clicked as soon as the window is on the screen,
// the time until the list is drawn. "memory": the window shown and left alone, then Cerca,
// then Esci, the resident memory at each step.
int child(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 8)
        qFatal("a fresh search wants 7 arguments");
    const bool first = qstrcmp(argv[1], "--first") == 0;
    const bool customers = qstrcmp(argv[2], "customers") == 0;
    env::SetProgramFolder(QString::fromLocal8Bit(argv[3]));
    const int filter = QByteArray(argv[5]).toInt();
    const QString text = QString::fromLocal8Bit(argv[6]);
    const int rows = QByteArray(argv[7]).toInt();

    // The desk's rules, as in the rounds: the input fields' rules, the screen's font.
    desk::installProcessWide();
    windowset::createAll();
    if (!customers)
        openYear(QString::fromLocal8Bit(argv[4]));
    TSearchWindow *w = customers ? static_cast<TSearchWindow *>(frmTrovaClienti)
                                 : static_cast<TSearchWindow *>(frmTrovaPrenotazioni);
    if (!first) {
        // At the desk a search window opens over the launcher, which the login put on the
        // screen: what the first window drawn reads in once (the code that paints, the
        // glyphs) is the process's, not this window's.
        frmAvvio->show();
        bench::untilExposed(frmAvvio);
        bench::idle(kSettleMs);
    }
    const auto mib = [] { return bench::residentMb(); };
    bench::resetPeak();
    const double idle = mib();
    w->show();
    bench::untilExposed(w);
    if (!first)
        bench::idle(kSettleMs);
    const double shown = mib();
    if (filter >= 0)
        w->filterEdit(filter)->setText(text);
    bench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    clickCerca(*w, rows);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const double peak = bench::peakMb();
    const double searched = mib();
    // The same search again in this process: what is left of the first once the process has
    // its memory, its code and its fonts in use.
    double again = 0;
    if (first) {
        clock.start();
        clickCerca(*w, rows);
        again = double(clock.nsecsElapsed()) / 1e6;
    }
    w->btnChiudi()->click();
    bench::idle(kSettleMs);
    const double closed = mib();
    std::printf("click_to_drawn: %.6f ms\n", ms);
    std::printf("again_click_to_drawn: %.6f ms\n", again);
    std::printf("idle: %.1f MiB\n", idle);
    std::printf("shown: %.1f MiB\n", shown);
    std::printf("peak: %.1f MiB\n", peak);
    std::printf("searched: %.1f MiB\n", searched);
    std::printf("closed: %.1f MiB\n", closed);
    std::fflush(stdout);
    windowset::destroyAll();
    return 0;
}

// The first search of the day, a fresh process per trial, against the warm raw read of the same
// archive in this process, trial by trial.
void firstSearch(const char *name, const Child &c, const QString &archive, int recordSize)
{
    QByteArray buffer;
    for (int i = 0; i < 3; ++i)
        bench::rawRead(archive, recordSize, buffer);
    std::vector<double> fresh, second, raw;
    QElapsedTimer clock;
    for (int trial = 0; trial < kFreshTrials; ++trial) {
        clock.start();
        bench::rawRead(archive, recordSize, buffer);
        raw.push_back(double(clock.nsecsElapsed()) / 1e6);
        const QByteArray out = runChild("--first", c);
        fresh.push_back(valueOf(out, "click_to_drawn"));
        second.push_back(valueOf(out, "again_click_to_drawn"));
    }
    const bench::Timing t = bench::spreadOf(fresh), s = bench::spreadOf(second),
                        r = bench::spreadOf(raw);
    const QByteArray n = name;
    bench::printTiming(n + "_raw_read", r, false);
    bench::printTiming(n + "_first_search_fresh_process", t, false);
    bench::printRatios(n + "_first_search_fresh_process_to_raw_read", t, r, false);
    // Beside it, the second search of each fresh process: the first one's share that is the
    // process's first use of its memory, code and fonts.
    bench::printTiming(n + "_second_search_fresh_process", s, false);
    bench::printRatios(n + "_second_search_fresh_process_to_raw_read", s, r, false);
}

// A fresh window's memory: shown and unused, its first search, after Esci. `lineMiB` is the
// text of the lines it lists.
void memory(const char *name, const Child &c, double lineMiB)
{
    const QByteArray out = runChild("--memory", c);
    const double idle = valueOf(out, "idle"), shown = valueOf(out, "shown");
    const double peak = valueOf(out, "peak"), closed = valueOf(out, "closed");
    std::printf("%s lines listed: %d\n", name, c.rows);
    std::printf("%s lines' text: %.1f MiB\n", name, lineMiB);
    std::printf("%s process before the window is shown: %.1f MiB\n", name, idle);
    std::printf("%s shown unused window above not shown: %.1f MiB\n", name, shown - idle);
    std::printf("%s first search peak above the shown window: %.1f MiB\n", name, peak - shown);
    std::printf("%s first search peak above not shown: %.1f MiB\n", name, peak - idle);
    std::printf("%s kept after Esci above not shown: %.1f MiB\n", name, closed - idle);
}

void measure(const Case &c, const QString &archive, const QString &database)
{
    if (!isCustomers(c))
        openYear(archive);
    const QStringList texts = bench::texts(c);
    const int expected = int(bench::sqliteSearch(c, database).size());
    QByteArray buffer;
    qsizetype theirs = 0, rows = 0;
    // The window is searched once before the rounds: the first search of the day is measured
    // in a fresh process of its own.
    const std::unique_ptr<TSearchWindow> w = shownWindow(isCustomers(c));
    typeFilters(*w, texts);
    clickCerca(*w, expected);
    const std::vector<bench::Timing> t =
        bench::interleaved(kRounds,
                           {[&] { bench::rawRead(archive, c.layout.size(), buffer); },
                            [&] { clickCerca(*w, expected); },
                            [&] { theirs = bench::sqliteSearch(c, database).size(); },
                            [&] { rows = bench::sqliteRows(c, database); }},
                           {{}, [&] { typeFilters(*w, texts); }});
    if (rows != theirs || theirs != expected)
        qFatal("%s: SQLite found %lld rows and %lld lines", c.name, qint64(rows), qint64(theirs));
    const QByteArray name = c.name;
    std::printf("%s: %d lines\n", c.name, expected);
    bench::printTiming(name + "_raw_read", t[0], false);
    bench::printTiming(name + "_click_to_drawn", t[1], false);
    bench::printTiming(name + "_sqlite", t[2], false);
    bench::printTiming(name + "_sqlite_rows_only", t[3], false);
    bench::printRatios(name + "_click_to_drawn_to_raw_read", t[1], t[0], false);
    std::printf("ratio %s_click_to_drawn_to_sqlite: %.3f\n", c.name, t[1].median / t[2].median);
}

// The same search, no filter, on 1k, 20k and 200k records, each against its raw read; at 200k
// the memory of a fresh window, with no filter and with one that lists a few thousand lines.
void scale(const char *name, bool customers, const QString &dir)
{
    const records::RecordLayout &layout =
        customers ? records::TRecCliente() : records::TRecPrenotazione();
    const std::span<const lists::Column> line =
        customers ? lists::CustomerLine() : lists::BookingLine();
    std::vector<bench::ScalePoint> points;
    for (const int count : {1000, 20000, 200000}) {
        const QString path =
            customers ? env::ProgramFile(TfrmClienti::ArchiveName()) : dir + "/2032.car";
        if (customers)
            bench::writeCustomers(path, count);
        else
            bench::writeBookings(path, count, 2032);
        if (!customers)
            openYear(path);
        const QStringList texts(10);
        const std::unique_ptr<TSearchWindow> w = shownWindow(customers);
        clickCerca(*w, count);
        QByteArray buffer;
        const int rounds = count >= 200000 ? 7 : count >= 20000 ? 11 : 21;
        const std::vector<bench::Timing> t =
            bench::interleaved(rounds, {[&] { bench::rawRead(path, layout.size(), buffer); },
                                        [&] { clickCerca(*w, count); }});
        const QByteArray at = QByteArray(name) + "_" + QByteArray::number(count / 1000) + "k";
        bench::printTiming(at + "_raw_read", t[0], false);
        bench::printTiming(at + "_click_to_drawn", t[1], false);
        bench::printRatios(at + "_click_to_drawn_to_raw_read", t[1], t[0], false);
        points.push_back({count, t[1].median});
        if (count == 200000) {
            const Found all = found(path, layout, line, QString(), QString());
            memory((at + "_no_filter").constData(),
                   {customers, dir, path, -1, QString(), all.records}, all.lineMiB);
            // The customers of one town, the bookings of one make.
            const int filter = customers ? 4 : 3;
            const QString field = customers ? QStringLiteral("ComuneRes") : QStringLiteral("Marca");
            const QString text = customers ? QStringLiteral("roma") : QStringLiteral("ducati");
            const Found some = found(path, layout, line, field, text);
            memory((at + "_one_filter").constData(),
                   {customers, dir, path, filter, text, some.records}, some.lineMiB);
        }
    }
    std::printf("%s per record at 1k: %.6f ms\n", name, points[0].ms / points[0].records);
    std::printf("%s per record at 20k: %.6f ms\n", name, points[1].ms / points[1].records);
    std::printf("%s per record at 200k: %.6f ms\n", name, points[2].ms / points[2].records);
    std::printf("ratio %s per record 200k to 20k: %.3f\n", name,
                (points[2].ms / points[2].records) / (points[1].ms / points[1].records));
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && (qstrcmp(argv[1], "--first") == 0 || qstrcmp(argv[1], "--memory") == 0))
        return child(argc, argv);
    QApplication app(argc, argv);
    // The windows behave as at the desk: the input fields' rules and the labels' reading.
    desk::installProcessWide();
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
    // The desk's filters: part of a surname and part of a word of the notes, which together
    // list a twelfth of the customers (1,673 of 20,000), as a search the desk narrows by what
    // it remembers; a month of pick-ups and a make.
    const Case cases[] = {
        {"customers_no_filter", records::TRecCliente(), lists::CustomerLine(), customerFilters, {}},
        {"customers_two_filters",
         records::TRecCliente(),
         lists::CustomerLine(),
         customerFilters,
         {{0, "ri"}, {9, "con"}}},
        {"bookings_no_filter",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {}},
        {"bookings_two_filters",
         records::TRecPrenotazione(),
         lists::BookingLine(),
         bookingFilters,
         {{0, "/06/"}, {3, "honda"}}},
    };

    const QString customers = env::ProgramFile(TfrmClienti::ArchiveName());
    const QString bookings = dir.filePath("2031.car");
    bench::writeCustomers(customers, kCustomers);
    bench::writeBookings(bookings, kBookings, 2031);
    const QString customersDb = dir.filePath("clienti.db");
    const QString bookingsDb = dir.filePath("prenotazioni.db");
    bench::buildDatabase(cases[0], customers, customersDb);
    bench::buildDatabase(cases[2], bookings, bookingsDb);

    for (const Case &c : cases)
        measure(c, isCustomers(c) ? customers : bookings,
                isCustomers(c) ? customersDb : bookingsDb);

    const Child firstCustomers{true, dir.path(), bookings, -1, QString(), kCustomers};
    const Child firstBookings{false, dir.path(), bookings, -1, QString(), kBookings};
    firstSearch("customers_20k", firstCustomers, customers, records::TRecCliente().size());
    firstSearch("bookings_50k", firstBookings, bookings, records::TRecPrenotazione().size());
    memory("customers_20k", firstCustomers,
           found(customers, records::TRecCliente(), lists::CustomerLine(), {}, {}).lineMiB);
    memory("bookings_50k", firstBookings,
           found(bookings, records::TRecPrenotazione(), lists::BookingLine(), {}, {}).lineMiB);

    scale("customer_search_scale", true, dir.path());
    scale("booking_search_scale", false, dir.path());
    delete frmPrenotazioni;
    frmPrenotazioni = nullptr;
    return 0;
}
