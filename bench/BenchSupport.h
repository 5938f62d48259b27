#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// One line of a program's closing table: a benchmark's median time against its
// bare baseline's (Baseline set), or against a time of its own (Baseline empty,
// Goal in nanoseconds).
struct TBenchGoal
{
    std::string Path;
    std::string Ours;
    std::string Baseline;
    double Goal = 1.0;
};

// Runs the registered benchmarks (median of a few repetitions unless the
// command line says otherwise) and prints each goal's ratio beside the goal.
// Returns the program's exit code.
int RunBenchmarks(int argc, char** argv, const std::vector<TBenchGoal>& AGoals);
