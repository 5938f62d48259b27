/*
 * Runs the Google Benchmark suite with a reporter that records each benchmark's median real time
 * in nanoseconds, then prints a markdown table that compares those medians with the goals.
 * RunBenchmarks puts default repetition flags in front of the user's arguments and creates a
 * QCoreApplication when none exists. After the run it hands the reporter's map to PrintGoals. A
 * goal whose benchmark did not run prints no row.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace {

// Keeps the median of every benchmark (its only run without repetitions) in
// nanoseconds, and its counters, while the console shows the usual lines.
class TMedianReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& AReports) override
    {
        for (const Run& run : AReports) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Failed runs and every aggregate except the median, such as the mean and standard
            // deviation, are dropped.
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && !median))
                continue;
            const std::string name = run.run_name.str();
            // With repetitions, a plain iteration run never replaces a value already stored. With
            // a single run, the iteration run is the value kept.
            if (run.run_type == Run::RT_Iteration && Medians.count(name) && run.repetitions > 1)
                continue;
            // Dividing by the unit multiplier gives seconds, and multiplying by 1e9 gives
            // nanoseconds. For example, 2.5 in kMillisecond becomes 0.0025 s and then 2,500,000
            // ns.
            Medians[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        }
        ConsoleReporter::ReportRuns(AReports);
    }

    std::map<std::string, double> Medians;
};

std::string TimeText(double ANanoseconds)
{
    char text[32];
    // The unit is chosen by magnitude: 2,500,000 gives "2.50 ms", 1,500 gives "1.50 us" and 800
    // gives "800 ns".
    if (ANanoseconds >= 1e6)
        std::snprintf(text, sizeof text, "%.2f ms", ANanoseconds / 1e6);
    else if (ANanoseconds >= 1e3)
        std::snprintf(text, sizeof text, "%.2f us", ANanoseconds / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f ns", ANanoseconds);
    return text;
}

void PrintGoals(const std::map<std::string, double>& AMedians,
                const std::vector<TBenchGoal>& AGoals)
{
    bool header = false;
    for (const TBenchGoal& goal : AGoals) {
        const auto ours = AMedians.find(goal.Ours);
        if (ours == AMedians.end())
            continue; // filtered out
        // std::exchange returns the old flag. The header is therefore printed once, just before
        // the first row, and never if no goal's benchmark ran.
        if (!std::exchange(header, true))
            std::printf("\n| path | ours | baseline | ratio | goal | met |\n"
                        "|---|---|---|---|---|---|\n");
        // With no baseline, Goal is an absolute bound in nanoseconds and is compared with the
        // median directly.
        if (goal.Baseline.empty()) {
            std::printf("| %s | %s | | | <= %s | %s |\n", goal.Path.c_str(),
                        TimeText(ours->second).c_str(), TimeText(goal.Goal).c_str(),
                        ours->second <= goal.Goal ? "yes" : "NO");
            continue;
        }
        const auto baseline = AMedians.find(goal.Baseline);
        if (baseline == AMedians.end())
            continue;
        // For example, 3 ms against a 2 ms baseline gives 1.50x, which meets a goal of 1.5 or
        // more.
        const double ratio = ours->second / baseline->second;
        std::printf("| %s | %s | %s | %.2fx | <= %.2fx | %s |\n", goal.Path.c_str(),
                    TimeText(ours->second).c_str(), TimeText(baseline->second).c_str(), ratio,
                    goal.Goal, ratio <= goal.Goal ? "yes" : "NO");
    }
}

} // namespace

int RunBenchmarks(int argc, char** argv, const std::vector<TBenchGoal>& AGoals)
{
    // Medians of five runs, unless the command line asks otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // The defaults go right after the program name, so flags given on the command line are parsed
    // after them and override them. The two strings must outlive args, which points into them.
    args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
    // Initialize removes the flags it recognizes and lowers count. ReportUnrecognizedArguments
    // then fails on anything left after the program name.
    int count = static_cast<int>(args.size());
    // A program that shows windows brings its own application.
    std::unique_ptr<QCoreApplication> application;
    // count is declared before the application and therefore outlives it, as QCoreApplication's
    // argc reference requires.
    if (!QCoreApplication::instance())
        application = std::make_unique<QCoreApplication>(count, args.data());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The table is printed after Shutdown, so it follows all of the console reporter's output.
    PrintGoals(reporter.Medians, AGoals);
    return 0;
}
