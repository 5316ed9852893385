#include "support/Rounds.h"

#include "support/Bench.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <malloc.h>

namespace bench {
namespace {

std::vector<qint64> warm(const Timed &t)
{
    // The first run is the cold one; the warm-up runs were not recorded.
    std::vector<qint64> w(t.ns.begin() + std::min<std::size_t>(1, t.ns.size()), t.ns.end());
    if (w.empty())
        qFatal("%s: no warm run", t.name);
    std::sort(w.begin(), w.end());
    return w;
}

// A line of /proc/self/status in KiB.
qint64 statusKiB(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/status");
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    qFatal("no %s in /proc/self/status", field);
}

} // namespace

double Timed::firstMs() const
{
    return double(ns.front()) / 1e6;
}

double Timed::minMs() const
{
    return double(warm(*this).front()) / 1e6;
}

double Timed::medianMs() const
{
    const std::vector<qint64> w = warm(*this);
    return double(w[w.size() / 2]) / 1e6;
}

double Timed::maxMs() const
{
    return double(warm(*this).back()) / 1e6;
}

Timed &Rounds::add(const char *name, std::function<void()> op, std::function<void()> before)
{
    m_timed.push_back(std::make_unique<Timed>(Timed{name, std::move(op), std::move(before), {}}));
    return *m_timed.back();
}

void Rounds::run(int rounds, int warmUp)
{
    QElapsedTimer timer;
    for (int round = -warmUp - 1; round < rounds; ++round) {
        for (const auto &t : m_timed) {
            if (t->before)
                t->before();
            timer.start();
            t->op();
            const qint64 ns = timer.nsecsElapsed();
            // Round -warmUp - 1 is the first, cold one; then the warm-up rounds go unrecorded.
            if (round == -warmUp - 1 || round >= 0)
                t->ns.push_back(ns);
        }
    }
}

const Timed &Rounds::operator[](const char *name) const
{
    for (const auto &t : m_timed)
        if (std::strcmp(t->name, name) == 0)
            return *t;
    qFatal("no measure %s", name);
}

void printSpread(const Timed &t)
{
    printFigure(t.name, t.medianMs());
    std::printf("%s min: %.6f ms\n", t.name, t.minMs());
    std::printf("%s max: %.6f ms\n", t.name, t.maxMs());
    std::printf("%s first run: %.6f ms\n", t.name, t.firstMs());
}

void printRatios(const char *name, const Timed &t, const Timed &baseline, bool withFirst)
{
    printRatio(name, t.medianMs(), baseline.medianMs());
    if (withFirst)
        std::printf("ratio %s first run: %.3f\n", name, t.firstMs() / baseline.medianMs());
}

double peakMiBBeyondIdle(const std::function<void()> &op)
{
    ::malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory counter");
    clear.close();
    const qint64 idle = statusKiB("VmRSS");
    op();
    return double(statusKiB("VmHWM") - idle) / 1024.0;
}

} // namespace bench
