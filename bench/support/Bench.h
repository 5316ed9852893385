#pragma once

// Timers, output lines and archive generators shared by the benchmarks.
//
// Output: one line per figure, "<name>: <value> ms", and one per ratio to a baseline measured
// in the same run, "ratio <name>: <value>".

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <vector>

namespace bench {

// Runs op `repetitions` times, after a few untimed calls that bring the file into the cache,
// and returns the median time of one call in milliseconds. The median keeps a scheduler
// hiccup from moving the figure.
template <typename Op>
double medianMs(int repetitions, Op &&op, int warmUp = 20)
{
    for (int i = 0; i < warmUp; ++i)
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

void printFigure(const char *name, double ms);
void printRatio(const char *name, double ms, double baselineMs);

// Archives of `count` records as the desk fills them (support/DeskRecords.h), written in large
// blocks.
void writeCustomers(const QString &path, int count);
// With `due`, every vehicle carries that date (dd/mm/yyyy) as its revision, service, insurance
// and road tax deadline, as a deadline list that lists every vehicle wants.
void writeVehicles(const QString &path, int count, const QString &due = QString());
void writeTariffs(const QString &path, int count);
// A year archive of `count` bookings picked up in `year`.
void writeBookings(const QString &path, int count, int year = 2024);
// About one contract in ten is still to be paid.
void writeContracts(const QString &path, int count);

} // namespace bench
