// The benchmarks of the plug-in, driven through its exports as a host drives them. Without
// options of its own choosing it runs every benchmark five times, the repetitions of all of them
// shuffled into one another, and reports the medians and the goals' ratios; the options of the
// benchmark library change that (--benchmark_repetitions=1, a --benchmark_filter, ...).
#include "bench/ratio_reporter.h"
#include "bench/registry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool ownRepetitions = false;
    for (int i = 1; i < argc; ++i) {
        ownRepetitions =
            ownRepetitions || std::string(argv[i]).starts_with("--benchmark_repetitions");
    }
    if (!ownRepetitions) {
        arguments.insert(arguments.begin() + 1,
                         {repetitions.data(), interleaving.data(), aggregates.data()});
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    stats::bench::ContestShelf shelf; // outlives every run that uses its contests
    stats::bench::registerCallBenchmarks(shelf);
    stats::bench::registerWholeContestBenchmarks();
    stats::bench::registerFloorBenchmarks(shelf);
    stats::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
