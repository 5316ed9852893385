// Card operations on a large archive against the cheapest possible access to the same file.
//
// Every card operation opens its archive, touches one record and closes it again, so what
// matters is the cost of one whole operation. The baseline is a plain QFile read of one record
// of the same file in the same run; each operation should stay within 3 times of it.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to the baseline,
// "ratio <name>: <value>".

#include "bookings/Prenotazioni.h"
#include "common/Card.h"
#include "core/env/Environment.h"
#include "core/records/ArchiveFile.h"
#include "core/records/Record.h"
#include "core/records/RecordLayout.h"
#include "ui_Prenotazioni.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Runs op `repetitions` times, after a few untimed calls that bring the file into the cache,
// and returns the median time of one call in milliseconds. The median keeps a scheduler
// hiccup from moving the figure.
template <typename Op> double medianMs(int repetitions, Op &&op)
{
    for (int i = 0; i < 20; ++i)
        op();
    std::vector<qint64> ns;
    ns.reserve(std::size_t(repetitions));
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        timer.start();
        op();
        ns.push_back(timer.nsecsElapsed());
    }
    std::nth_element(ns.begin(), ns.begin() + ns.size() / 2, ns.end());
    return double(ns[ns.size() / 2]) / 1e6;
}

void printFigure(const char *name, double ms)
{
    std::printf("%s: %.6f ms\n", name, ms);
}

void printRatio(const char *name, double ms, double baselineMs)
{
    std::printf("ratio %s: %.3f\n", name, ms / baselineMs);
}

// A customer archive of `count` filled records, written in large blocks.
void writeCustomers(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    records::Record r(records::TRecCliente());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        const QString number = QString::number(n);
        r.set(u"Cognome", QStringLiteral("Cognome ") + number);
        r.set(u"Nome", QStringLiteral("Nome ") + number);
        r.set(u"ComuneRes", QStringLiteral("Comune di prova"));
        r.set(u"TelCel", QStringLiteral("333") + number.rightJustified(7, u'0'));
        r.set(u"Note", QStringLiteral("Cliente numero %1, note di prova.").arg(n));
        r.setYesNo(u"Ricontatta", n % 7 == 0);
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

// A fleet archive of `count` filled vehicles.
void writeVehicles(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    records::Record r(records::TRecVeicolo());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        r.set(u"Tipo", n % 3 ? QStringLiteral("Scooter") : QStringLiteral("Motocicletta"));
        r.set(u"Marca", QStringLiteral("Marca %1").arg(n % 40));
        r.set(u"Modello", QStringLiteral("Modello %1").arg(n));
        r.set(u"Targa", QStringLiteral("AB%1").arg(n, 5, 10, QLatin1Char('0')));
        r.set(u"Note", QStringLiteral("Veicolo numero %1, note di prova.").arg(n));
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

// A year archive of `count` bookings, as the booking card writes them.
void writeBookings(const QString &path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    static const char *const months[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                         "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                         "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    records::Record r(records::TRecPrenotazione());
    QByteArray block;
    for (int n = 1; n <= count; ++n) {
        const int month = n % 12;
        const QString day = QStringLiteral("%1").arg(1 + n % 28, 2, 10, QLatin1Char('0'));
        const QString date =
            QStringLiteral("%1/%2/2024").arg(day).arg(month + 1, 2, 10, QLatin1Char('0'));
        for (const char *side : {"Rit", "Ric"}) {
            const QString s = QLatin1String(side);
            r.set(QStringLiteral("Giorno") + s, day);
            r.set(QStringLiteral("Mese") + s, QLatin1String(months[month]));
            r.set(QStringLiteral("Anno") + s, QStringLiteral("2024"));
            r.set(QStringLiteral("Data") + s, date);
            r.set(QStringLiteral("Ore") + s, QStringLiteral("09"));
            r.set(QStringLiteral("Minuti") + s, QStringLiteral("30"));
            r.set(QStringLiteral("Ora") + s, QStringLiteral("09:30"));
            r.set(QStringLiteral("Sede") + s, QStringLiteral("Sede centrale"));
        }
        r.set(u"Veicolo", QStringLiteral("Scooter"));
        r.set(u"Marca", QStringLiteral("Marca %1").arg(n % 40));
        r.set(u"Modello", QStringLiteral("Modello %1").arg(n % 90));
        r.set(u"Targa", QStringLiteral("AB%1").arg(n % 20000, 5, 10, QLatin1Char('0')));
        r.set(u"Cliente", QStringLiteral("Cliente %1").arg(n));
        r.set(u"TelCel", QStringLiteral("333") + QString::number(n).rightJustified(7, u'0'));
        r.set(u"Email", QStringLiteral("cliente%1@example.it").arg(n));
        block += r.bytes();
        if (block.size() >= (1 << 22) || n == count) {
            if (file.write(block) != block.size())
                qFatal("cannot write %s", qPrintable(path));
            block.clear();
        }
    }
}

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
        {"overwrite", medianMs(kRepetitions, operation([&](records::ArchiveFile &f) {
                                   f.overwrite(middle, buffer);
                               }))},
        {"append",
         medianMs(kRepetitions, operation([&](records::ArchiveFile &f) { f.append(buffer); }))},
    };

    printFigure("raw_read", raw);
    for (const auto &[name, ms] : figures)
        printFigure(name, ms);
    for (const auto &[name, ms] : figures)
        printRatio(name, ms, raw);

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
