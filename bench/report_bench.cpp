// `ubaspring report` against `ubaspring score` on the same benchmark log, whole processes, as a
// Google Benchmark: each repetition runs one process in a fresh contest folder and times it by
// the wall clock (the child's CPU time beside it as a counter). Without options of its own it
// runs both commands five times on the log of 100,000 QSOs, the repetitions shuffled into one
// another, and ends with the goal: the median of `report` at most 3 times the median of `score`.
//
//   stats_bench_report [--sizes 1000,100000] [benchmark options]
#include "bench/adif_log_writer.h"
#include "bench/child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 3.0;

struct Work {
    fs::path folder;
    std::map<std::size_t, fs::path> logs;
};

// One run of the command on the log of `size` QSOs, in a fresh contest folder.
void runCommand(benchmark::State& state, const Work& work, const std::string& command,
                std::size_t size) {
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path contest = work.folder / ("contest-" + command);
        fs::remove_all(contest);
        fs::create_directories(contest / "Plugins");
        std::vector<std::string> args = {UBASPRING_PATH, command, work.logs.at(size).string(),
                                         "--dir", contest.string()};
        if (command == "report") {
            args.insert(args.end(), {"--out", (contest / "report.html").string()});
        }
        state.ResumeTiming();
        const stats::bench::ChildRun times = stats::bench::runQuietly(args);
        if (times.exitStatus != 0) {
            state.SkipWithError(("ubaspring " + command + " failed").c_str());
            break;
        }
        state.SetIterationTime(times.wallSeconds);
        cpu += times.cpuSeconds;
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// The medians of the run, then the goal at each size.
class GoalReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    GoalReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // The median of the repetitions, or the one run when there are none.
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                  : run.repetitions <= 1) {
                Figure& figure = figures_[run.run_name.function_name];
                figure.wall = run.GetAdjustedRealTime();
                const auto cpu = run.counters.find("cpu_s");
                figure.cpu = cpu == run.counters.end() ? 0.0 : cpu->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nubaspring report / ubaspring score on the same log (goal <= %.0f):\n",
                    kGoal);
        for (const auto& [name, report] : figures_) {
            if (!name.starts_with("report/")) {
                continue;
            }
            const auto score = figures_.find("score/" + name.substr(7));
            if (score == figures_.end() || score->second.wall <= 0 || score->second.cpu <= 0) {
                continue;
            }
            const double wall = report.wall / score->second.wall;
            std::printf("  %s QSOs: wall-clock %.2f (%s), CPU time %.2f\n", name.substr(7).c_str(),
                        wall, wall <= kGoal ? "meets the goal" : "above the goal",
                        report.cpu / score->second.cpu);
        }
    }

  private:
    struct Figure {
        double wall = 0;
        double cpu = 0;
    };
    std::map<std::string, Figure> figures_;
};

std::vector<std::size_t> sizesFrom(std::vector<char*>& arguments) {
    std::vector<std::size_t> sizes = {100'000};
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (std::string(arguments[i]) == "--sizes") {
            sizes = stats::bench::sizeList(arguments[i + 1]);
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    const std::vector<std::size_t> sizes = sizesFrom(arguments);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool ownRepetitions = false;
    for (const char* argument : arguments) {
        ownRepetitions =
            ownRepetitions || std::string(argument).starts_with("--benchmark_repetitions");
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
    Work work;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/stats-bench-report-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        std::fprintf(stderr, "stats_bench_report: cannot make the folder %s\n", pattern.c_str());
        return 1;
    }
    work.folder = buffer.data();
    for (const std::size_t size : sizes) {
        work.logs[size] = work.folder / ("log-" + std::to_string(size) + ".adi");
        if (!stats::bench::writeAdifLog(size, work.logs[size].c_str())) {
            std::fprintf(stderr, "stats_bench_report: cannot write %s\n", work.logs[size].c_str());
            return 1;
        }
        for (const std::string command : {"score", "report"}) {
            benchmark::RegisterBenchmark((command + "/" + std::to_string(size)).c_str(),
                                         [&work, command, size](benchmark::State& state) {
                                             runCommand(state, work, command, size);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fs::remove_all(work.folder);
    return 0;
}
