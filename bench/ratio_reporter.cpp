/*
 * Keeps, for each benchmark function name, one figure: the median of its repetitions, or the lone
 * run's figure when there are none. After the console table, it prints each goal as the ratio of
 * two kept figures, or as one counter. ReportRuns fills figures_ and repetitions_ as runs arrive,
 * and Finalize only reads them. Its goals therefore cover only runs reported before it. A goal
 * whose benchmarks are missing is skipped.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>
#include <unistd.h>

namespace stats::bench {
namespace {

// A goal: numerator / denominator, or a counter of one benchmark when there is no denominator.
struct Goal {
    const char* what;
    const char* numerator;
    // Null when the goal shows the numerator's own value rather than a ratio.
    const char* denominator;
    const char* counter; // compared instead of the times when not null
    double limit;        // 0: a figure shown for information
};

// A benchmark that times work done in a child process reports the child's CPU time here.
constexpr const char* kChildCpu = "cpu_seconds";

// Names are the registered function names with their log size, e.g. "AddData0/100000"; a limit of
// 1.5 lets that export take up to one and a half times its floor.
constexpr Goal kGoals[] = {
    {"AddData0 at 100,000 / its file floor", "AddData0/100000", "Floor_AddData0/100000", nullptr,
     1.5},
    {"AddData0 at 1,000 / its file floor", "AddData0/1000", "Floor_AddData0/1000", nullptr, 0},
    {"AddData0 changing the mode / its floor", "AddData0_ModeChange/100000",
     "Floor_ModeChange/100000", nullptr, 0},
    {"GetResult0 at 100,000 / at 1,000", "GetResult0/100000", "GetResult0/1000", nullptr, 2},
    {"Cabrillo output at 100,000 / writing its bytes", "GetResult0_Cabrillo/100000",
     "Floor_CabrilloFile/100000", nullptr, 5},
    {"Cabrillo output at 1,000 / writing its bytes", "GetResult0_Cabrillo/1000",
     "Floor_CabrilloFile/1000", nullptr, 0},
    {"CheckCall0 cold at 100,000 / at 1,000", "CheckCall0/100000", "CheckCall0/1000", nullptr, 2},
    {"plug-in memory per stored QSO at 100,000 (bytes)", "WholeContest/100000", nullptr,
     "bytes_per_qso", 200},
    {"whole contest time at 1,000,000 / at 100,000", "WholeContest/1000000", "WholeContest/100000",
     nullptr, 11},
    {"plug-in memory at 1,000,000 / at 100,000", "WholeContest/1000000", "WholeContest/100000",
     "bytes", 11},
};

} // namespace

RatioReporter::RatioReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Mean, standard deviation and other aggregates are passed over, so each name ends up with
        // exactly one figure.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (run.error_occurred || (!median && !single)) {
            continue;
        }
        // The largest count seen decides whether Finalize's heading speaks of medians or of one
        // repetition.
        repetitions_ = std::max<int>(repetitions_, static_cast<int>(run.repetitions));
        Figure& f = figures_[run.run_name.function_name];
        // Adjusted times come in the run's own unit; dividing by the unit's multiplier gives
        // seconds, e.g. 250 at microseconds becomes 0.00025.
        const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        f.wall = run.GetAdjustedRealTime() / unit;
        f.cpu = run.GetAdjustedCPUTime() / unit;
        // Work done in a child process is not in this thread's CPU time, so the child's own count
        // replaces it.
        if (const auto child = run.counters.find(kChildCpu); child != run.counters.end()) {
            f.cpu = child->second.value;
        }
        for (const auto& [name, counter] : run.counters) {
            f.counters[name] = counter.value;
        }
    }
}

const RatioReporter::Figure* RatioReporter::figure(const std::string& name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? nullptr : &it->second;
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\nGoals, each a ratio of figures of this run (%s):\n",
                 repetitions_ > 1 ? "medians of the repetitions" : "one repetition");
    std::fprintf(out, "  %-52s %8s %8s   %s\n", "", "wall", "cpu", "goal (by wall-clock time)");
    for (const Goal& goal : kGoals) {
        const Figure* numerator = figure(goal.numerator);
        const Figure* denominator = goal.denominator ? figure(goal.denominator) : nullptr;
        if (numerator == nullptr || (goal.denominator != nullptr && denominator == nullptr)) {
            continue;
        }
        // A pointer to member lets the wall and CPU columns share one computation; with a counter,
        // both read the same counter, so the CPU column is left blank.
        auto ratio = [&](double Figure::*time) {
            auto value = [&](const Figure& f) {
                if (goal.counter == nullptr) {
                    return f.*time;
                }
                const auto it = f.counters.find(goal.counter);
                // A counter the run did not report reads as 0.
                return it == f.counters.end() ? 0.0 : it->second;
            };
            return denominator == nullptr ? value(*numerator)
                                          : value(*numerator) / value(*denominator);
        };
        const double wall = ratio(&Figure::wall);
        if (goal.counter != nullptr) {
            std::fprintf(out, "  %-52s %8.2f %8s", goal.what, wall, "");
        } else {
            std::fprintf(out, "  %-52s %8.2f %8.2f", goal.what, wall, ratio(&Figure::cpu));
        }
        // A limit of 0 marks a figure shown only for information; otherwise a goal is met when its
        // wall ratio is at most the limit, e.g. 1.2 against 1.5.
        if (goal.limit > 0) {
            std::fprintf(out, "   <= %-5g %s", goal.limit, wall <= goal.limit ? "met" : "MISSED");
        }
        std::fprintf(out, "\n");
    }
    std::fflush(out);
}

} // namespace stats::bench
