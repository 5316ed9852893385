#include "support/Rounds.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace bench {

std::vector<Timing> interleaved(int rounds, const std::vector<std::function<void()>> &ops)
{
    const std::size_t n = ops.size();
    std::vector<Timing> timings(n);
    std::vector<std::vector<double>> ms(n);
    QElapsedTimer timer;
    for (std::size_t i = 0; i < n; ++i) {
        timer.start();
        ops[i]();
        timings[i].cold = double(timer.nsecsElapsed()) / 1e6;
    }
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            timer.start();
            ops[i]();
            ms[i].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    for (std::size_t i = 0; i < n && rounds > 0; ++i) {
        std::vector<double> &v = ms[i];
        std::sort(v.begin(), v.end());
        timings[i].min = v.front();
        timings[i].median = v[v.size() / 2];
        timings[i].max = v.back();
    }
    return timings;
}

void printTiming(const QByteArray &name, const Timing &t)
{
    std::printf("%s: %.3f ms\n", name.constData(), t.median);
    std::printf("%s cold first run: %.3f ms\n", name.constData(), t.cold);
    std::printf("%s min: %.3f ms\n", name.constData(), t.min);
    std::printf("%s max: %.3f ms\n", name.constData(), t.max);
}

void printRatios(const QByteArray &name, const Timing &t, const Timing &baseline)
{
    std::printf("ratio %s: %.3f\n", name.constData(), t.median / baseline.median);
    std::printf("ratio %s cold first run: %.3f\n", name.constData(), t.cold / baseline.median);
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

namespace {

double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
    }
    return 0;
}

} // namespace

double residentMb()
{
    return statusMb("VmRSS:");
}

void resetPeak()
{
    // Linux: 5 resets the peak resident size to the present one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMb()
{
    return statusMb("VmHWM:");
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
