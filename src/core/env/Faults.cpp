/*
 * Holds the one process-wide probe and runs each save step through it. pass turns the probe's
 * answer into success, a thrown crash, or a failure with errno. write splits a data write in two
 * around the Inside moment.
 */
#include "core/env/Faults.h"

#include "core/env/FileIo.h"

#include <cerrno>
#include <utility>

namespace faults {
namespace {
Probe g_probe;

qint64 firstPart(off_t position, qint64 size)
{
    constexpr off_t kPage = 4096;
    // This is the first page boundary after position. Position 4000 with size 200 gives boundary
    // 4096 and a first part of 96. Position 0 with size 100 has no boundary inside it, so the
    // first part is half, 50.
    const off_t boundary = (position / kPage + 1) * kPage;
    if (boundary < position + off_t(size))
        return qint64(boundary - position);
    return size / 2;
}
} // namespace

void setProbe(Probe probe)
{
    g_probe = std::move(probe);
}

bool active()
{
    return bool(g_probe);
}

Answer ask(Step step, Moment moment)
{
    if (!g_probe)
        return {};
    return g_probe(step, moment);
}

bool pass(Step step, Moment moment)
{
    if (!g_probe)
        return true;
    const Answer answer = g_probe(step, moment);
    switch (answer.kind) {
    case Answer::Go:
        return true;
    case Answer::Crash:
        throw SimulatedCrash{};
    case Answer::Fail:
        // A Fail without its own error is reported as EIO.
        errno = answer.error ? answer.error : EIO;
        return false;
    }
    return true;
}

bool write(int fd, const char *data, qint64 size, off_t position, Step step)
{
    if (!pass(step, Moment::Before))
        return false;
    if (active()) {
        const qint64 first = firstPart(position, size);
        if (!fileio::writeAt(fd, data, first, position) || !pass(step, Moment::Inside) ||
            !fileio::writeAt(fd, data + first, size - first, position + off_t(first)))
            return false;
    } else if (!fileio::writeAt(fd, data, size, position)) {
        return false;
    }
    return pass(step, Moment::After);
}

bool sync(int fd, Step step)
{
    return pass(step, Moment::Before) && fileio::sync(fd, fileio::Sync::Data) &&
           pass(step, Moment::After);
}

} // namespace faults
