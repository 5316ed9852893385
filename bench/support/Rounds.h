#pragma once

// Measures run round by round in one process: every round runs each measure once, in turn, so
// a busy disk or processor hits a measure and its baseline alike. The first run of each, before
// any warm-up, is kept apart: it is what the desk waits for at the first use of the day.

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
    // One timed first round, `warmUp` untimed ones, then `rounds` timed ones.
    void run(int rounds, int warmUp = 2);
    const Timed &operator[](const char *name) const;

private:
    std::vector<std::unique_ptr<Timed>> m_timed;
    int m_warmUp = 0;
    friend struct Timed;
};

// "<name>: <median> ms", then min, max and the first run on lines of their own.
void printSpread(const Timed &t);
// "ratio <name>: <median / baseline median>" and the same of the first run.
void printRatios(const char *name, const Timed &t, const Timed &baseline, bool withFirst = false);

// The operation's peak resident memory beyond what the process held just before, in MiB:
// the kernel's peak counter is reset first and the allocator gives back what it keeps free.
double peakMiBBeyondIdle(const std::function<void()> &op);

} // namespace bench
