/*
 * Runs a benchmark twice, each time in a fresh copy of itself: first pinned to two CPUs, then on
 * every online CPU. The starting process forks, re-executes its own binary with a leading --cores=
 * flag, reads the copy's output through a pipe and labels each figure line. The copy meets that
 * flag in runOnTwoAndAllCores, sets its affinity, removes the flag from argv and returns -1, so
 * main() goes on to measure.
 */
#include "support/Cores.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

// The two CPUs of the small desk PC: 0 and 1 unless VELARION_BENCH_CPUS names two others
// ("4,5"), so runs side by side on one machine need not share theirs.
std::pair<int, int> twoCpus()
{
    // Only exactly two comma-separated entries count; anything else, an unset variable included,
    // falls back to CPUs 0 and 1.
    const QList<QByteArray> named = qgetenv("VELARION_BENCH_CPUS").split(',');
    bool ok0 = false, ok1 = false;
    if (named.size() == 2) {
        const int a = named[0].trimmed().toInt(&ok0), b = named[1].trimmed().toInt(&ok1);
        // Both must be distinct non-negative integers below CPU_SETSIZE so that CPU_SET stays
        // inside the set; "4,4" or "4,x" falls back.
        if (ok0 && ok1 && a >= 0 && b >= 0 && a != b && a < CPU_SETSIZE && b < CPU_SETSIZE)
            return {a, b};
    }
    return {0, 1};
}

void setCores(bool two)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    if (two) {
        const auto [a, b] = twoCpus();
        CPU_SET(a, &set);
        CPU_SET(b, &set);
    } else {
        for (long cpu = 0; cpu < online; ++cpu)
            CPU_SET(cpu, &set);
    }
    // Pid 0 means this process; the affinity is inherited by the programs it later starts.
    if (sched_setaffinity(0, sizeof set, &set) != 0)
        qFatal("cannot set the cores of the run: %s", std::strerror(errno));
}

// The figure lines of a run with its label after the name; other lines as they are.
void relabel(const std::string &line, const char *label)
{
    const std::size_t colon = line.rfind(": ");
    // The last ": " splits the line, so "ratio startup: 1.12" becomes "ratio startup [two cores]:
    // 1.12"; lines starting with # are printed as they are.
    if (colon == std::string::npos || line.rfind('#', 0) == 0)
        std::printf("%s\n", line.c_str());
    else
        std::printf("%s [%s]%s\n", line.substr(0, colon).c_str(), label,
                    line.substr(colon).c_str());
    std::fflush(stdout);
}

int runLabelled(char **argv, bool two)
{
    const char *label = two ? "two cores" : "all cores";
    const auto [a, b] = twoCpus();
    if (two)
        std::printf("# %s: pinned to CPUs %d,%d\n", label, a, b);
    else
        std::printf("# %s: every online CPU\n", label);
    std::fflush(stdout);
    int out[2];
    if (pipe(out) != 0)
        qFatal("cannot start a run: %s", std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0)
        qFatal("cannot start a run: %s", std::strerror(errno));
    // Only standard output goes to the pipe; the child's stderr still reaches the terminal
    // directly.
    if (pid == 0) {
        ::close(out[0]);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[1]);
        std::vector<char *> args;
        args.push_back(argv[0]);
        // The flag goes right after the program name, where runOnTwoAndAllCores looks for it, and
        // the original arguments follow.
        std::string flag = two ? "--cores=two" : "--cores=all";
        args.push_back(flag.data());
        for (int i = 1; argv[i]; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        ::execv("/proc/self/exe", args.data());
        std::fprintf(stderr, "cannot run the benchmark again: %s\n", std::strerror(errno));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        pending.append(buffer, std::size_t(got));
        // Only complete lines are relabelled; a partial line waits in pending for the next read.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            relabel(pending.substr(0, end), label);
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty())
        relabel(pending, label);
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A run killed by a signal counts as exit code 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

} // namespace

int runOnTwoAndAllCores(int &argc, char **argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--cores=", 8) == 0) {
        setCores(std::strcmp(argv[1] + 8, "two") == 0);
        // The run goes on as if started without it.
        for (int i = 1; i < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
        return -1;
    }
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0)
        return -1;
    const QByteArray only = qgetenv("VELARION_BENCH_CORES");
    if (only == "two" || only == "all") {
        setCores(only == "two");
        return -1;
    }
    const int two = runLabelled(argv, true);
    const int all = runLabelled(argv, false);
    return two != 0 ? two : all;
}

} // namespace bench
