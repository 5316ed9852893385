#pragma once

// Every benchmark runs twice: pinned to two cores (CPUs 0 and 1), as on the desk's small PC,
// and on all the machine's cores. The program runs itself once for each, every figure line of
// a run labelled with it: "<name> [two cores]: <value> ms", "ratio <name> [all cores]: <value>".
//
// VELARION_BENCH_CORES=two (or all) runs only that one, unlabelled; `--cores=two` and
// `--cores=all` on the command line do the same. VELARION_BENCH_CPUS=4,5 pins the two-core
// run to those CPUs instead of 0 and 1. Programs the benchmark starts from a run
// (fresh processes, children) inherit its cores.

namespace bench {

// Call first in main(). Returns -1 when this process is a run that goes on to measure (its
// cores set), otherwise the exit code of the two runs it made. Any other leading `--` argument
// (a child's mode) is left to the program and runs on the cores it was given.
int runOnTwoAndAllCores(int &argc, char **argv);

} // namespace bench
