#include "support/Rounds.h"

#include "support/Bench.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>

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
    const std::size_t n = m_timed.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The same seed in every run and every benchmark, and a generator the standard fixes bit
    // for bit: two runs of a benchmark draw the same orders, so their figures compare.
    std::mt19937_64 draw(20240601);
    for (int round = -warmUp - 1; round < rounds; ++round) {
        // Every round after the first runs the measures in an order drawn afresh, so that each
        // one follows every other as often: a measure always run just after the one that fills
        // the caches, or that read the same file, would carry that neighbour in its times (a
        // rotation keeps every neighbour). The first, cold round keeps the order given.
        if (round > -warmUp - 1)
            for (std::size_t k = n; k > 1; --k)
                std::swap(order[k - 1], order[std::size_t(draw() % k)]);
        for (const std::size_t k : order) {
            const auto &t = m_timed[k];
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

void resetPeak()
{
    // Linux: 5 resets the peak resident size to the present one.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory counter");
}

double residentMb()
{
    return double(statusKiB("VmRSS")) / 1024.0;
}

double peakMb()
{
    return double(statusKiB("VmHWM")) / 1024.0;
}

double peakMiBBeyondIdle(const std::function<void()> &op)
{
    ::malloc_trim(0);
    resetPeak();
    const qint64 idle = statusKiB("VmRSS");
    op();
    return double(statusKiB("VmHWM") - idle) / 1024.0;
}

std::vector<Timing> interleaved(int rounds, const std::vector<std::function<void()>> &ops,
                                const std::vector<std::function<void()>> &before)
{
    static const char *const kUnnamed = "";
    Rounds r;
    for (std::size_t i = 0; i < ops.size(); ++i)
        r.add(kUnnamed, ops[i], i < before.size() ? before[i] : std::function<void()>());
    r.run(rounds, 0);
    std::vector<Timing> timings;
    for (const auto &t : r.m_timed) {
        Timing timing;
        timing.cold = t->firstMs();
        if (rounds > 0) {
            timing.min = t->minMs();
            timing.median = t->medianMs();
            timing.max = t->maxMs();
        }
        timings.push_back(timing);
    }
    return timings;
}

void printTiming(const QByteArray &name, const Timing &t, bool withCold)
{
    std::printf("%s: %.3f ms\n", name.constData(), t.median);
    if (withCold)
        std::printf("%s cold first run: %.3f ms\n", name.constData(), t.cold);
    std::printf("%s min: %.3f ms\n", name.constData(), t.min);
    std::printf("%s max: %.3f ms\n", name.constData(), t.max);
}

void printRatios(const QByteArray &name, const Timing &t, const Timing &baseline, bool withCold)
{
    std::printf("ratio %s: %.3f\n", name.constData(), t.median / baseline.median);
    if (withCold)
        std::printf("ratio %s cold first run: %.3f\n", name.constData(), t.cold / baseline.median);
}

Timing spreadOf(std::vector<double> ms)
{
    if (ms.empty())
        qFatal("no times to spread");
    Timing t;
    t.cold = ms.front();
    std::sort(ms.begin(), ms.end());
    t.min = ms.front();
    t.median = ms[ms.size() / 2];
    t.max = ms.back();
    return t;
}

void rawRead(const QString &path, int recordSize, QByteArray &buffer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("raw read failed: %s", qPrintable(path));
    const qint64 block = (qint64(4) << 20) / recordSize * recordSize;
    if (buffer.size() != block)
        buffer.resize(block);
    unsigned sum = 0;
    for (;;) {
        const qint64 got = file.read(buffer.data(), block);
        for (qint64 at = 0; at + recordSize <= got; at += recordSize)
            sum += static_cast<unsigned char>(buffer[at]);
        if (got < block)
            break;
    }
    if (sum == 0xFFFFFFFF)
        std::printf("\n");
}

void printScale(const QByteArray &name, const std::vector<ScalePoint> &points, double peakAboveMb)
{
    for (const ScalePoint &p : points)
        std::printf("%s per record at %dk: %.6f ms\n", name.constData(), p.records / 1000,
                    p.ms / p.records);
    if (points.size() >= 2) {
        const ScalePoint &large = points.back(), &middle = points[points.size() - 2];
        std::printf("ratio %s per record %dk to %dk: %.3f\n", name.constData(),
                    large.records / 1000, middle.records / 1000,
                    (large.ms / large.records) / (middle.ms / middle.records));
        std::printf("%s peak memory at %dk: %.1f MB above before\n", name.constData(),
                    large.records / 1000, peakAboveMb);
    }
}

} // namespace bench
