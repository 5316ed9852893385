/*
 * Prints the benchmarks' figure lines, with six decimals, and ratio lines, with three decimals, on
 * standard output.
 */
#include "support/Bench.h"

#include <cstdio>

namespace bench {

void printFigure(const char *name, double ms)
{
    std::printf("%s: %.6f ms\n", name, ms);
}

void printRatio(const char *name, double ms, double baselineMs)
{
    std::printf("ratio %s: %.3f\n", name, ms / baselineMs);
}

} // namespace bench
