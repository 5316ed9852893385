#pragma once

// Measures run round by round in one process: every round runs each measure once, in an order
// drawn afresh from a fixed seed, so a busy disk or processor hits a measure and its baseline
// alike and no measure always follows the same neighbour. The first run of each, before
// any warm-up, is kept apart: it is what the desk waits for at the first use of the day.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace bench {

struct Timed {
    const char *name;
    std::function<void()> op;
    std::function<void()> before; // untimed, before each run; may be empty
    std::vector<qint64> ns;       // every run, the first one included

    double firstMs() const;
    // Of the runs after the first and the warm-up rounds.
    double minMs() const;
    double medianMs() const;
    double maxMs() const;
};

class Rounds {
public:
    Timed &add(const char *name, std::function<void()> op, std::function<void()> before = {});
    // One timed first round in the order the measures were added, `warmUp` untimed ones, then
    // `rounds` timed ones, each in its own drawn order.
    void run(int rounds, int warmUp = 2);
    const Timed &operator[](const char *name) const;

private:
    std::vector<std::unique_ptr<Timed>> m_timed;
    int m_warmUp = 0;
    friend struct Timed;
    friend std::vector<struct Timing> interleaved(int, const std::vector<std::function<void()>> &,
                                                  const std::vector<std::function<void()>> &);
};

// "<name>: <median> ms", then min, max and the first run on lines of their own.
void printSpread(const Timed &t);
// "ratio <name>: <median / baseline median>" and the same of the first run.
void printRatios(const char *name, const Timed &t, const Timed &baseline, bool withFirst = false);

// The operation's peak resident memory beyond what the process held just before, in MiB:
// the kernel's peak counter is reset first and the allocator gives back what it keeps free.
double peakMiBBeyondIdle(const std::function<void()> &op);

// The same runs for callers that keep no names: every op once, timed as its cold run, then
// `rounds` rounds of every op once in a drawn order, no warm-up. before[i], where given and not
// empty, runs untimed before each run of ops[i] (filters typed, events of the last run processed).
struct Timing {
    double cold = 0; // the first run
    double min = 0, median = 0, max = 0;
};
std::vector<Timing> interleaved(int rounds, const std::vector<std::function<void()>> &ops,
                                const std::vector<std::function<void()>> &before = {});
// "<name>: <median> ms", then its cold run (unless it is no first use: a window already
// searched in this process), min and max.
void printTiming(const QByteArray &name, const Timing &t, bool withCold = true);
// "ratio <name>: <median / baseline median>" and the same for the cold run.
void printRatios(const QByteArray &name, const Timing &t, const Timing &baseline,
                 bool withCold = true);
// The spread of times measured elsewhere (one per fresh process), the first as its cold run.
Timing spreadOf(std::vector<double> ms);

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
