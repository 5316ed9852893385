#include "core/env/Faults.h"

#include <cerrno>
#include <utility>

namespace faults {
namespace {
Probe g_probe;
}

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
        errno = answer.error ? answer.error : EIO;
        return false;
    }
    return true;
}

} // namespace faults
