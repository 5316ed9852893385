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

// Archives of `count` filled records, written in large blocks.
void writeCustomers(const QString &path, int count);
// With `due`, every vehicle carries that date (dd/mm/yyyy) as its revision, service, insurance
// and road tax deadline, and a reading and an owner, as the deadline lists show them.
void writeVehicles(const QString &path, int count, const QString &due = QString());
// A tariff archive of `count` tariffs spread over a few price lists.
void writeTariffs(const QString &path, int count);
// A year archive of `count` bookings, as the booking card writes them.
void writeBookings(const QString &path, int count);
// A contract archive of `count` contracts, as the contract window writes them; every tenth is
// still to be paid.
void writeContracts(const QString &path, int count);

} // namespace bench
