// The file work that an export cannot avoid, done by a plain loop of the same system calls in the
// folder of the contest whose export it bounds:
// - AddData0: open and close err.txt for appending (the file is opened on every call, whether a
//   line is written or not), the lines of the QSO's findings (a duplicate, a section that is not
//   acceptable: the same lines the benchmark's QSOs get, each written at once after a check that
//   the file is a regular one), and one open, read and close of the settings file (the mode of
//   every QSO is written, and a write first reads whether the value is already stored); for a
//   QSO in another mode than the one before, the settings backend's rewrite of the file instead;
// - the Cabrillo output: create the file and write its bytes at once.
// The export's figures are read as a ratio to these (bench/ratio_reporter.cpp).
#include "bench/registry.h"
#include "platform/profile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace stats::bench {
namespace {

std::string sizeName(const char* name, std::size_t size) {
    return std::string(name) + "/" + std::to_string(size);
}

void addDataFloor(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    const std::vector<std::vector<std::string>>& findings = f.findingLines(kUndoBatch);
    f.contest.enter();
    std::array<char, 4096> buffer{};
    std::size_t next = 0;
    for (auto _ : state) {
        const int errors = ::open(
            "err.txt", O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        const std::vector<std::string>& lines = findings[next++ % findings.size()];
        if (!lines.empty()) {
            struct stat status {};
            benchmark::DoNotOptimize(::fstat(errors, &status));
            for (const std::string& line : lines) {
                benchmark::DoNotOptimize(::write(errors, line.data(), line.size()));
            }
        }
        ::close(errors);
        const int settings =
            ::open("Plugins/UBA_Spring.ini", O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        benchmark::DoNotOptimize(::read(settings, buffer.data(), buffer.size()));
        ::close(settings);
    }
}

void modeChangeFloor(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    const std::string usual = f.more.front().mode;
    const std::string other = usual == "CW" ? "SSB" : "CW";
    std::size_t next = 0;
    for (auto _ : state) {
        const int errors = ::open(
            "err.txt", O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
        ::close(errors);
        platform::writeProfileString("Settings", "Mode", next++ % 2 == 0 ? other : usual,
                                     "Plugins\\UBA_Spring.ini");
    }
}

void cabrilloFloor(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, true);
    const std::string bytes = f.cabrilloFile();
    if (bytes.empty()) {
        state.SkipWithError("the contest wrote no Cabrillo file");
        return;
    }
    for (auto _ : state) {
        const int file = ::open("floor.cbr", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        benchmark::DoNotOptimize(::write(file, bytes.data(), bytes.size()));
        ::close(file);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

} // namespace

void registerFloorBenchmarks(ContestShelf& shelf) {
    ContestShelf* s = &shelf;
    for (const std::size_t size : kLogSizes) {
        benchmark::RegisterBenchmark(
            sizeName("Floor_AddData0", size).c_str(),
            [s, size](benchmark::State& st) { addDataFloor(st, *s, size); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            sizeName("Floor_ModeChange", size).c_str(),
            [s, size](benchmark::State& st) { modeChangeFloor(st, *s, size); })
            ->Iterations(128)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            sizeName("Floor_CabrilloFile", size).c_str(),
            [s, size](benchmark::State& st) { cabrilloFloor(st, *s, size); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace stats::bench
