// Card operations on a large archive against the cheapest possible access to the same file.
//
// Every card operation opens its archive, touches one record and closes it again, so what
// matters is the cost of one whole operation. The read baseline is a plain QFile read of one
// record of the same file in the same run; each reading operation should stay within 3 times
// of it. Saves are durable (the bytes are on the disk when the desk is told), so their baseline
// is the cheapest durable write of the same bytes, one pwrite and one fdatasync: a durable
// overwrite (journal, its syncs and the record's included) and append should stay within 3
// times of that.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to the baseline,
// "ratio <name>: <value>".

#include "bookings/Prenotazioni.h"
#include "common/Card.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "support/Bench.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

using bench::medianMs;
using bench::printFigure;
using bench::printRatio;
using bench::writeBookings;
using bench::writeCustomers;
using bench::writeVehicles;

namespace {

// The plain QFile read of one record: the baseline of every ratio.
double rawReadMs(const QString &path, qint64 record, int size, int repetitions)
{
    return medianMs(repetitions, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek((record - 1) * size) ||
            file.read(size).size() != size)
            qFatal("raw read failed");
        file.close();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // The card operations below run on real widgets; no screen is needed for them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kCustomers = 50000;
    constexpr int kRepetitions = 2001;

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const QString path = dir.filePath(QStringLiteral("Clienti.pro"));
    writeCustomers(path, kCustomers);

    const records::RecordLayout &layout = records::TRecCliente();
    const int size = layout.size();
    const qint64 middle = kCustomers / 2;
    records::Record buffer(layout);

    const double raw = medianMs(kRepetitions, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(middle * size) ||
            file.read(size).size() != size)
            qFatal("raw read failed");
        file.close();
    });

    // The same calls a card makes, one operation each.
    const auto operation = [&](auto &&body) {
        return [&, body] {
            records::ArchiveFile file(path, layout);
            file.openOrCreate();
            body(file);
            file.close();
        };
    };
    const std::pair<const char *, double> figures[] = {
        {"open_count",
         medianMs(kRepetitions, operation([](records::ArchiveFile &f) { f.recordCount(); }))},
        {"first", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                               if (f.recordCount() > 0)
                                   f.read(1, buffer);
                           }))},
        {"last", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                              const qint64 count = f.recordCount();
                              if (count > 0)
                                  f.read(count, buffer);
                          }))},
        {"next_middle", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                                     if (middle < f.recordCount())
                                         f.read(middle + 1, buffer);
                                 }))},
    };

    printFigure("raw_read", raw);
    for (const auto &[name, ms] : figures)
        printFigure(name, ms);
    for (const auto &[name, ms] : figures)
        printRatio(name, ms, raw);

    // Durable writes: a sync costs milliseconds on a disk, so fewer repetitions say as much.
    constexpr int kDurableRepetitions = 301;
    const QByteArray recordBytes = buffer.bytes();
    const double rawDurable = medianMs(
        kDurableRepetitions,
        [&] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 ||
                ::pwrite(fd, recordBytes.constData(), std::size_t(size), off_t(middle) * size) !=
                    size ||
                ::fdatasync(fd) != 0)
                qFatal("raw durable write failed");
            ::close(fd);
        },
        5);
    const std::pair<const char *, double> durable[] = {
        {"durable_overwrite",
         medianMs(kDurableRepetitions,
                  operation([&](records::ArchiveFile &f) { f.overwrite(middle, buffer); }), 5)},
        {"durable_append",
         medianMs(kDurableRepetitions,
                  operation([&](records::ArchiveFile &f) { f.append(buffer); }), 5)},
    };
    printFigure("raw_durable_write", rawDurable);
    for (const auto &[name, ms] : durable)
        printFigure(name, ms);
    for (const auto &[name, ms] : durable)
        printRatio(name, ms, rawDurable);

    // The slideshow's step over a large fleet: one CardController::nextWrapping, the call its
    // timer makes, from the middle of the file.
    constexpr int kVehicles = 20000;
    const QString fleetPath = dir.filePath(QStringLiteral("Parco_Veicoli.pro"));
    writeVehicles(fleetPath, kVehicles);
    const int vehicleSize = records::TRecVeicolo().size();
    const qint64 middleVehicle = kVehicles / 2;
    QWidget slideshow;
    auto *slideNumber = new QLabel(&slideshow);
    CardController slides(&slideshow, slideNumber, records::TRecVeicolo(),
                          [&] { return fleetPath; });
    const double rawFleet = rawReadMs(fleetPath, middleVehicle + 1, vehicleSize, kRepetitions);
    const double slideshowStep = medianMs(kRepetitions, [&] {
        slides.setNumber(QString::number(middleVehicle));
        if (slides.nextWrapping(MessageKind::Error) != CardController::Outcome::Done)
            qFatal("slideshow step failed");
    });

    // Booking navigation on the real booking card over a year of bookings: each step reads
    // one record and loads its 28 fields into the card. Showing a different booking re-lays
    // out the text of every edit that changes, which costs more than the read itself.
    constexpr int kBookings = 10000;
    env::SetProgramFolder(dir.path());
    writeBookings(env::ProgramFile(QStringLiteral("2024.car")), kBookings);
    const int bookingSize = records::TRecPrenotazione().size();
    const qint64 middleBooking = kBookings / 2;
    TfrmPrenotazioni bookings;
    bookings.ui()->txtAnno->setText(QStringLiteral("2024"));
    bookings.btnApriClick();
    CardController &card = bookings.card();
    const QString yearPath = card.path();
    // Next and previous start from two neighbouring records in turn, so that each step shows
    // another booking than the one before, as browsing does.
    const auto step = [](CardController &card, qint64 from,
                         CardController::Outcome (CardController::*op)()) {
        return [&card, from, op, odd = false]() mutable {
            odd = !odd;
            card.setNumber(QString::number(from + (odd ? 1 : 0)));
            if ((card.*op)() != CardController::Outcome::Done)
                qFatal("booking navigation failed");
        };
    };
    const double rawBookings = rawReadMs(yearPath, middleBooking + 1, bookingSize, kRepetitions);
    // The same steps through a controller with nothing bound but its number label, as the
    // slideshow's: the file access alone, without showing the booking.
    QWidget bare;
    auto *bareNumber = new QLabel(&bare);
    CardController unbound(&bare, bareNumber, records::TRecPrenotazione(),
                           [&] { return yearPath; });
    const std::pair<const char *, double> bookingFigures[] = {
        {"booking_next", medianMs(kRepetitions, step(card, middleBooking, &CardController::next))},
        {"booking_previous",
         medianMs(kRepetitions, step(card, middleBooking + 2, &CardController::previous))},
        {"booking_last", medianMs(kRepetitions, step(card, middleBooking, &CardController::last))},
        {"booking_next_unbound",
         medianMs(kRepetitions, step(unbound, middleBooking, &CardController::next))},
        {"booking_previous_unbound",
         medianMs(kRepetitions, step(unbound, middleBooking + 2, &CardController::previous))},
        {"booking_last_unbound",
         medianMs(kRepetitions, step(unbound, middleBooking, &CardController::last))},
    };

    printFigure("raw_read_fleet", rawFleet);
    printFigure("slideshow_step", slideshowStep);
    printFigure("raw_read_bookings", rawBookings);
    for (const auto &[name, ms] : bookingFigures)
        printFigure(name, ms);
    printRatio("slideshow_step", slideshowStep, rawFleet);
    for (const auto &[name, ms] : bookingFigures)
        printRatio(name, ms, rawBookings);
    return 0;
}
