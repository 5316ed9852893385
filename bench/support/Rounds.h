#pragma once

// Measures and their baselines run in turn, round by round, in one process, so that disk and
// processor noise hit them alike; the first run of each (cold: fresh memory, empty caches of
// its own) is timed and printed beside the warm figures.
//
// Output, as the other benchmarks: "<figure>: <value> ms" and "ratio <figure>: <value>".

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace bench {

struct Timing {
    double cold = 0; // the first run
    double min = 0, median = 0, max = 0;
};

// Runs every op once, timed as its cold run, then `rounds` rounds of every op once in turn.
std::vector<Timing> interleaved(int rounds, const std::vector<std::function<void()>> &ops);

// "<name>: <median> ms", then its cold run, min and max.
void printTiming(const QByteArray &name, const Timing &t);
// "ratio <name>: <median / baseline median>" and the same for the cold run.
void printRatios(const QByteArray &name, const Timing &t, const Timing &baseline);

// The baseline of every pass over an archive: the whole file read in 4 MiB blocks into
// `buffer`, kept from read to read, every record touched once.
void rawRead(const QString &path, int recordSize, QByteArray &buffer);

// Resident memory of the process now, and its peak since resetPeak(), in MB.
double residentMb();
void resetPeak();
double peakMb();

// One line per search or list on archives of growing size: the time per record at each
// size (warm medians, ms) and the ratio of the largest to the middle one, then the peak
// memory the largest took above what the process held before it.
struct ScalePoint {
    int records;
    double ms;
};
void printScale(const QByteArray &name, const std::vector<ScalePoint> &points, double peakAboveMb);

} // namespace bench
