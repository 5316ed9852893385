// Card operations on large archives against the cheapest possible access to the same file,
// every measure round by round beside its baseline in this one process.
//
// Every card operation opens its archive, touches one record and closes it again, so what
// matters is the cost of one whole operation. The read baseline is a plain read of one record
// of the same file into a reused buffer. The cards are the real windows moving between
// different records of 50,000 filled as a desk fills them, each step through the button's
// handler, so the controls change as they do at the desk: every card's handler within 4 times
// the raw read. Each step is also timed until the window has repainted what it changed
// ("<step> drawn"), what the desk waits for, in rounds of its own set beside the same raw
// read; no goal is set on it. Beside each card, the values its step changes are put straight
// into line edits of its sizes and fonts, with the program's input rules installed on them as
// on every edit of the process ("<card>_values_into_edits_with_input_rules"): the share of the
// step that is Qt's edits and those rules, which together with the read is the least a step can
// take. The fleet card also steps between vehicles that each carry a photo of about 430 KB
// attached as the desk attaches one ("fleet_next_with_photos drawn"), set beside a raw read of
// the record and of its photo file; no goal is set on it. Saves are durable (the bytes
// are on the disk when the desk is told): the overwrite is set beside the same one-row update in
// SQLite with synchronous=FULL in its rollback-journal (DELETE) mode, in the same folder (goal
// <= 1.0), and beside the cheapest durable write, one pwrite and one fdatasync (goal <= 3.5).
//
// Output: one line per figure, "<name>: <value> ms" with its min, max and first run, and one
// per ratio to the baseline, "ratio <name>: <value>"; on two cores and on all (support/Cores.h).

#include "app/Desk.h"
#include "bookings/Prenotazioni.h"
#include "common/Card.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "customers/Clienti.h"
#include "fleet/Autoparco.h"
#include "fleet/FotoVeicolo.h"
#include "support/Bench.h"
#include "support/Cores.h"
#include "support/Drawn.h"
#include "support/Rounds.h"
#include "tariffs/Tariffario.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <optional>
#include <random>
#include <tuple>
#include <unistd.h>

using bench::printRatios;
using bench::printSpread;
using bench::Rounds;
using bench::Timed;

namespace {

constexpr int kRecords = 50000;

// The plain read of one record into memory kept from call to call: the baseline of the reads.
class RawRecord {
public:
    RawRecord(QString path, int size) : m_path(std::move(path)), m_buffer(size, Qt::Uninitialized)
    {
    }
    void read(qint64 record)
    {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek((record - 1) * m_buffer.size()) ||
            file.read(m_buffer.data(), m_buffer.size()) != m_buffer.size())
            qFatal("raw read failed");
    }

private:
    QString m_path;
    QByteArray m_buffer;
};

// A card window moving between different records through its buttons' handlers: next and
// previous each start from two neighbouring records in turn, and last follows a record in the
// middle, so every step shows another record than the one before. The window is on the
// screen, as at the desk: the rules the program installs on its edits (the start of a long
// value shown) take hold only once an edit is shown, and a hidden control skips the updates a
// step asks for.
//
// Each step is timed twice, in rounds of its own: until its handler returns (`names`, in
// `handlers`), and until the window has repainted the values it changed (`drawnNames`, in
// `repaints`), which is what the desk waits for. The drawn steps move among records of their
// own, a hundred further on, and the repaint left over from placing the card is done untimed
// before each of them.
void addCardSteps(Rounds &handlers, Rounds &repaints, const char *const (&names)[3],
                  const char *const (&drawnNames)[3], TCardWindow &window)
{
    CardController &card = window.card();
    const std::function<void()> steps[3] = {[&window] { window.cmdAvantiClick(); },
                                            [&window] { window.cmdIndietroClick(); },
                                            [&window] { window.cmdUltimoClick(); }};
    for (const bool drawn : {false, true}) {
        const qint64 from = kRecords / 2 + (drawn ? 100 : 0);
        // Each step keeps its own turn: the rounds run the steps in any order, the same step
        // may come twice in a row, and each run must still show another record than its last.
        const auto turn = [] {
            return [odd = std::make_shared<bool>(false)] { return *odd = !*odd; };
        };
        const std::function<void()> places[3] = {
            [&card, from, odd = turn()] {
                card.setNumber(QString::number(from + (odd() ? 1 : 0)));
            },
            [&card, from, odd = turn()] {
                card.setNumber(QString::number(from + 10 + (odd() ? 1 : 0)));
            },
            [&window, &card, from, odd = turn()] {
                card.setNumber(QString::number(from + (odd() ? 1 : 0)));
                window.cmdAvantiClick();
            }};
        for (int i = 0; i < 3; ++i) {
            if (!drawn) {
                handlers.add(names[i], steps[i], places[i]);
                continue;
            }
            repaints.add(
                drawnNames[i], [&window, step = steps[i]] { bench::untilRepainted(&window, step); },
                [place = places[i]] {
                    place();
                    QCoreApplication::processEvents();
                });
        }
    }
}

void check(bool ok, const char *what)
{
    if (!ok)
        qFatal("%s failed", what);
}

// A camera's picture as the desk attaches it to a vehicle: 1600 x 1200, a gradient with the
// grain of a real photo, saved as JPEG at the quality cameras use (about 430 KB), loaded as
// "Carica foto" loads it and saved as the card's save writes it. Each seed gives another photo.
QString attachPhoto(const QString &folder, qint64 vehicle)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    std::mt19937 draw{quint32(vehicle)};
    constexpr int kGrain = 12;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(draw() % (2 * kGrain + 1)) - kGrain;
            line[x] = qRgb(qBound(0, 40 + x * 180 / 1600 + grain, 255),
                           qBound(0, 90 + y * 120 / 1200 + grain, 255),
                           qBound(0, 200 - (x + y) * 120 / 2800 + grain, 255));
        }
    }
    const QString camera = folder + QStringLiteral("/DSC_%1.jpg").arg(vehicle);
    check(image.save(camera, "JPG", 85), "saving the camera's photo");
    const std::optional<foto::Picture> picture = foto::ReadPicture(camera);
    check(picture.has_value() && foto::EnsureFolder(), "loading the camera's photo");
    const QString path = foto::PhotoPath(QString::number(vehicle));
    foto::WritePicture(path, *picture);
    return path;
}

// The edits' share of a card's step, beside the step: the values that the step between two
// neighbouring records changes, put straight into line edits of the card's sizes and fonts on a
// window of their own, and no read, no record and no controller. The process has the program's
// input rules installed (desk::installProcessWide), so these edits carry them as the card's do:
// the figure is Qt's edits with those rules, not Qt's bare edits. A step cannot take less than
// this and the read of its record together.
class ValuesIntoEdits {
public:
    ValuesIntoEdits(TCardWindow &card, qint64 from)
    {
        const QList<QLineEdit *> edits = card.findChildren<QLineEdit *>();
        for (QStringList &values : m_values) {
            card.card().setNumber(QString::number(from++));
            card.cmdAvantiClick();
            for (const QLineEdit *edit : edits)
                values.append(edit->text());
        }
        for (const QLineEdit *edit : edits) {
            auto *bare = new QLineEdit(&m_window);
            bare->setGeometry(QRect(edit->mapTo(&card, QPoint(0, 0)), edit->size()));
            bare->setFont(edit->font());
            m_edits.push_back(bare);
        }
        m_window.resize(card.size());
        m_window.show();
        bench::untilExposed(&m_window);
    }
    void step()
    {
        m_odd = !m_odd;
        const QStringList &values = m_values[m_odd ? 1 : 0];
        for (std::size_t i = 0; i < m_edits.size(); ++i)
            if (m_edits[i]->text() != values[qsizetype(i)])
                m_edits[i]->setText(values[qsizetype(i)]);
    }

private:
    QWidget m_window;
    std::vector<QLineEdit *> m_edits;
    QStringList m_values[2];
    bool m_odd = false;
};

void sqliteExec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("sqlite: %s", error);
}

// The customer archive as a SQLite table, one row per record, updated a row at a time with the
// durability SQLite offers by default in its rollback-journal mode.
class SqliteUpdate {
public:
    SqliteUpdate(const QString &archive, const QString &database)
    {
        QFile::remove(database);
        check(sqlite3_open(QFile::encodeName(database).constData(), &m_db) == SQLITE_OK,
              "sqlite open");
        sqliteExec(m_db, "PRAGMA journal_mode=DELETE");
        sqliteExec(m_db, "PRAGMA synchronous=FULL");
        sqliteExec(m_db, "CREATE TABLE clienti (n INTEGER PRIMARY KEY, record BLOB)");
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO clienti VALUES (?, ?)", -1, &insert, nullptr);
        sqliteExec(m_db, "BEGIN");
        records::ArchiveFile file(archive, records::TRecCliente());
        file.openOrCreate();
        file.forEachRecord([&](qint64 n, QByteArrayView bytes) {
            sqlite3_bind_int64(insert, 1, n);
            sqlite3_bind_blob(insert, 2, bytes.data(), int(bytes.size()), SQLITE_STATIC);
            check(sqlite3_step(insert) == SQLITE_DONE, "sqlite insert");
            sqlite3_reset(insert);
        });
        file.close();
        sqlite3_finalize(insert);
        sqliteExec(m_db, "COMMIT");
        sqlite3_prepare_v2(m_db, "UPDATE clienti SET record = ? WHERE n = ?", -1, &m_update,
                           nullptr);
    }
    ~SqliteUpdate()
    {
        sqlite3_finalize(m_update);
        sqlite3_close(m_db);
    }
    void update(qint64 n, const QByteArray &bytes)
    {
        sqlite3_bind_blob(m_update, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        sqlite3_bind_int64(m_update, 2, n);
        check(sqlite3_step(m_update) == SQLITE_DONE, "sqlite update");
        sqlite3_reset(m_update);
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_update = nullptr;
};

} // namespace

int main(int argc, char *argv[])
{
    if (const int rc = bench::runOnTwoAndAllCores(argc, argv); rc >= 0)
        return rc;
    // The cards run on real widgets; no screen is needed for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows behave as at the desk: the input fields' rules and the labels' reading.
    desk::installProcessWide();
    constexpr int kRepetitions = 2001;
    constexpr qint64 middle = kRecords / 2;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    env::SetProgramFolder(dir.path());
    const QString customers = env::ProgramFile(TfrmClienti::ArchiveName());
    const QString fleet = env::ProgramFile(TfrmAutoparco::ArchiveName());
    const QString tariffs = env::ProgramFile(TfrmTariffario::ArchiveName());
    const QString year = env::ProgramFile(QStringLiteral("2024.car"));
    bench::writeCustomers(customers, kRecords);
    bench::writeVehicles(fleet, kRecords);
    bench::writeTariffs(tariffs, kRecords);
    bench::writeBookings(year, kRecords);

    const records::RecordLayout &layout = records::TRecCliente();
    records::Record buffer(layout);
    RawRecord rawCustomer(customers, layout.size());
    RawRecord rawFleet(fleet, records::TRecVeicolo().size());
    RawRecord rawTariff(tariffs, records::TRecTariffa().size());
    RawRecord rawBooking(year, records::TRecPrenotazione().size());

    // The bare file operations a card makes, one operation each.
    const auto operation = [&](auto &&body) {
        return [&, body] {
            records::ArchiveFile file(customers, layout);
            file.openOrCreate();
            body(file);
            file.close();
        };
    };

    TfrmClienti customerCard;
    TfrmAutoparco fleetCard;
    TfrmTariffario tariffCard;
    TfrmPrenotazioni bookingCard;
    for (QWidget *window :
         std::initializer_list<QWidget *>{&customerCard, &fleetCard, &tariffCard, &bookingCard}) {
        window->show();
        bench::untilExposed(window);
    }
    // A shown booking window starts on its year panel.
    bookingCard.ui()->txtAnno->setText(QStringLiteral("2024"));
    bookingCard.btnApriClick();
    check(bookingCard.card().path() == year, "opening the booking year");
    QCoreApplication::processEvents();

    // The slideshow's step over the fleet: one CardController::nextWrapping, the call its
    // timer makes, from the middle of the file.
    QWidget slideshow;
    auto *slideNumber = new QLabel(&slideshow);
    CardController slides(&slideshow, slideNumber, records::TRecVeicolo(), [&] { return fleet; });

    Rounds reads;
    reads.add("raw_read", [&] { rawCustomer.read(middle + 1); });
    reads.add("open_count", operation([](records::ArchiveFile &f) { f.recordCount(); }));
    reads.add("first", operation([&](records::ArchiveFile &f) { f.read(1, buffer); }));
    reads.add("last", operation([&](records::ArchiveFile &f) { f.read(f.recordCount(), buffer); }));
    reads.add("next_middle",
              operation([&](records::ArchiveFile &f) { f.read(middle + 1, buffer); }));
    static const char *const customerSteps[] = {"customer_next", "customer_previous",
                                                "customer_last"};
    static const char *const fleetSteps[] = {"fleet_next", "fleet_previous", "fleet_last"};
    static const char *const tariffSteps[] = {"tariff_next", "tariff_previous", "tariff_last"};
    static const char *const bookingSteps[] = {"booking_next", "booking_previous", "booking_last"};
    static const char *const customerDrawn[] = {"customer_next drawn", "customer_previous drawn",
                                                "customer_last drawn"};
    static const char *const fleetDrawn[] = {"fleet_next drawn", "fleet_previous drawn",
                                             "fleet_last drawn"};
    static const char *const tariffDrawn[] = {"tariff_next drawn", "tariff_previous drawn",
                                              "tariff_last drawn"};
    static const char *const bookingDrawn[] = {"booking_next drawn", "booking_previous drawn",
                                               "booking_last drawn"};
    Rounds repaints;
    addCardSteps(reads, repaints, customerSteps, customerDrawn, customerCard);
    addCardSteps(reads, repaints, fleetSteps, fleetDrawn, fleetCard);
    addCardSteps(reads, repaints, tariffSteps, tariffDrawn, tariffCard);
    addCardSteps(reads, repaints, bookingSteps, bookingDrawn, bookingCard);
    ValuesIntoEdits customerValues(customerCard, middle), fleetValues(fleetCard, middle),
        tariffValues(tariffCard, middle), bookingValues(bookingCard, middle);
    reads.add("customer_values_into_edits_with_input_rules", [&] { customerValues.step(); });
    reads.add("fleet_values_into_edits_with_input_rules", [&] { fleetValues.step(); });
    reads.add("tariff_values_into_edits_with_input_rules", [&] { tariffValues.step(); });
    reads.add("booking_values_into_edits_with_input_rules", [&] { bookingValues.step(); });
    reads.add("raw_read_fleet", [&] { rawFleet.read(middle + 1); });
    reads.add("raw_read_tariffs", [&] { rawTariff.read(middle + 1); });
    reads.add("raw_read_bookings", [&] { rawBooking.read(middle + 1); });
    // The fleet card between vehicles with photos: next from one of two neighbours in turn,
    // each shown with its photo, untimed, before the step to the next one, which has its own.
    const qint64 photoFrom = middle + 200;
    QStringList photos;
    for (qint64 n = photoFrom; n <= photoFrom + 2; ++n)
        photos << attachPhoto(dir.path(), n);
    bool photoOdd = false;
    repaints.add(
        "fleet_next_with_photos drawn",
        [&] { bench::untilRepainted(&fleetCard, [&] { fleetCard.cmdAvantiClick(); }); },
        [&] {
            photoOdd = !photoOdd;
            fleetCard.card().setNumber(QString::number(photoFrom - 1 + (photoOdd ? 1 : 0)));
            fleetCard.cmdAvantiClick();
            QCoreApplication::processEvents();
        });
    QByteArray photoBuffer;
    reads.add("raw_read_fleet_and_photo", [&] {
        rawFleet.read(photoFrom + 1);
        QFile photo(photos[1]);
        if (!photo.open(QIODevice::ReadOnly))
            qFatal("raw read of the photo failed");
        photoBuffer.resize(photo.size());
        if (photo.read(photoBuffer.data(), photoBuffer.size()) != photoBuffer.size())
            qFatal("raw read of the photo failed");
    });
    reads.add(
        "slideshow_step",
        [&] {
            check(slides.nextWrapping(MessageKind::Error) == CardController::Outcome::Done,
                  "slideshow step");
        },
        [&] { slides.setNumber(QString::number(middle)); });
    reads.run(kRepetitions, 20);
    // A repaint takes ten times a handler: fewer rounds say as much.
    repaints.run(kRepetitions / 4, 20);

    for (const char *name : {"raw_read", "open_count", "first", "last", "next_middle"})
        printSpread(reads[name]);
    for (const char *name : {"open_count", "first", "last", "next_middle"})
        printRatios(name, reads[name], reads["raw_read"]);
    // The drawn steps are set beside the raw reads of the handlers' rounds: a read made between
    // repaints finds less of its file and its own data in the processor's caches, and would
    // move with whatever the step before it drew.
    const std::tuple<const char *const(*)[3], const char *const(*)[3], const char *, const char *>
        cards[] = {{&customerSteps, &customerDrawn, "raw_read",
                    "customer_values_into_edits_with_input_rules"},
                   {&fleetSteps, &fleetDrawn, "raw_read_fleet",
                    "fleet_values_into_edits_with_input_rules"},
                   {&tariffSteps, &tariffDrawn, "raw_read_tariffs",
                    "tariff_values_into_edits_with_input_rules"},
                   {&bookingSteps, &bookingDrawn, "raw_read_bookings",
                    "booking_values_into_edits_with_input_rules"}};
    for (const auto &[steps, drawn, baseline, values] : cards) {
        printSpread(reads[baseline]);
        for (const char *name : *steps)
            printSpread(reads[name]);
        for (const char *name : *drawn)
            printSpread(repaints[name]);
        for (const char *name : *steps)
            printRatios(name, reads[name], reads[baseline], true);
        for (const char *name : *drawn)
            printRatios(name, repaints[name], reads[baseline], true);
        printSpread(reads[values]);
        printRatios(values, reads[values], reads[baseline]);
    }
    std::printf("fleet photo file: %lld KB\n", qint64(QFileInfo(photos[1]).size() / 1024));
    printSpread(reads["raw_read_fleet_and_photo"]);
    printSpread(repaints["fleet_next_with_photos drawn"]);
    printRatios("fleet_next_with_photos drawn", repaints["fleet_next_with_photos drawn"],
                reads["raw_read_fleet_and_photo"], true);
    printSpread(reads["slideshow_step"]);
    printRatios("slideshow_step", reads["slideshow_step"], reads["raw_read_fleet"]);

    // Durable writes: a sync costs milliseconds on a disk, so fewer repetitions say as much.
    constexpr int kDurableRepetitions = 301;
    // Each save stores other bytes than the one before: SQLite leaves a row holding the same
    // bytes untouched, and a save that changes nothing is not what the desk does.
    QByteArray recordBytes;
    int saves = 0;
    const auto nextBytes = [&] {
        buffer.set(u"Note", QStringLiteral("Salvataggio numero %1").arg(++saves));
        recordBytes = buffer.bytes();
    };
    SqliteUpdate sqlite(customers, dir.filePath(QStringLiteral("Clienti.sqlite")));
    Rounds durable;
    durable.add(
        "raw_durable_write",
        [&] {
            const int fd = ::open(QFile::encodeName(customers).constData(), O_WRONLY | O_CLOEXEC);
            check(fd >= 0 &&
                      ::pwrite(fd, recordBytes.constData(), std::size_t(recordBytes.size()),
                               off_t(middle) * recordBytes.size()) == recordBytes.size() &&
                      ::fdatasync(fd) == 0,
                  "raw durable write");
            ::close(fd);
        },
        nextBytes);
    durable.add("durable_overwrite",
                operation([&](records::ArchiveFile &f) { f.overwrite(middle, buffer); }),
                nextBytes);
    durable.add(
        "sqlite_update_delete_journal_full_sync", [&] { sqlite.update(middle, recordBytes); },
        nextBytes);
    durable.add("durable_append", operation([&](records::ArchiveFile &f) { f.append(buffer); }),
                nextBytes);
    durable.run(kDurableRepetitions, 5);
    for (const char *name : {"raw_durable_write", "durable_overwrite",
                             "sqlite_update_delete_journal_full_sync", "durable_append"})
        printSpread(durable[name]);
    printRatios("durable_overwrite_to_sqlite", durable["durable_overwrite"],
                durable["sqlite_update_delete_journal_full_sync"]);
    printRatios("durable_overwrite", durable["durable_overwrite"], durable["raw_durable_write"]);
    printRatios("sqlite_update_to_raw_durable_write",
                durable["sqlite_update_delete_journal_full_sync"], durable["raw_durable_write"]);
    printRatios("durable_append", durable["durable_append"], durable["raw_durable_write"]);
    return 0;
}
