// One export at a time on a log of a given size. The calls that change the log undo their
// change in batches, with the timer paused, so that the log keeps its size while it is measured.
#include "bench/registry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace stats::bench {
namespace {

constexpr std::size_t kQueries = 1024;

std::string sizeName(const char* name, std::size_t size) {
    return std::string(name) + "/" + std::to_string(size);
}

// A spread of log positions from the oldest record to the newest, the same on every run.
std::vector<std::size_t> positions(std::size_t size) {
    std::vector<std::size_t> picked;
    std::uint64_t x = 12345;
    for (std::size_t i = 0; i < kQueries; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        picked.push_back(static_cast<std::size_t>((x >> 33) % size));
    }
    return picked;
}

// Adds the QSOs one after the other, from the first; every kUndoBatch adds are removed again (each
// at its own time: exactly that record) with the timer stopped.
void addInBatches(benchmark::State& state, BenchContest& contest,
                  const std::vector<BenchQso>& qsos) {
    std::size_t next = 0;
    std::size_t pending = 0;
    auto undo = [&] {
        for (std::size_t i = next - pending; i < next; ++i) {
            contest.remove(qsos[i % qsos.size()]);
        }
        pending = 0;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(contest.add(qsos[next % qsos.size()]));
        ++next;
        if (++pending == kUndoBatch) {
            state.PauseTiming();
            undo();
            state.ResumeTiming();
        }
    }
    undo();
}

void addData(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    addInBatches(state, f.contest, f.more);
}

// Every QSO in the other mode than the one before: each rewrites the settings file's "Mode".
// The list has an even length, so that a batch ends in the mode the log ended in.
void addDataChangingMode(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    const std::string usual = f.more.front().mode;
    const std::string other = usual == "CW" ? "SSB" : "CW";
    std::vector<BenchQso> changing = f.more;
    for (std::size_t i = 0; i < changing.size(); ++i) {
        changing[i].mode = i % 2 == 0 ? other : usual;
    }
    addInBatches(state, f.contest, changing);
}

void removeData(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    // Distinct records, so that no batch removes the same one twice, all in the mode the log
    // ended in: putting them back then leaves the settings key "Mode" as it is.
    std::vector<std::size_t> targets;
    std::set<std::size_t> seen;
    for (std::size_t position : positions(size)) {
        if (f.log[position].mode == f.more.front().mode && seen.insert(position).second) {
            targets.push_back(position);
        }
    }
    targets.resize(targets.size() / kUndoBatch * kUndoBatch);
    std::vector<std::size_t> removed;
    auto undo = [&] {
        for (std::size_t position : removed) {
            f.contest.add(f.log[position]); // back at the end of the log
        }
        removed.clear();
    };
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t position = targets[next++ % targets.size()];
        benchmark::DoNotOptimize(f.contest.remove(f.log[position]));
        removed.push_back(position);
        if (removed.size() == kUndoBatch) {
            state.PauseTiming();
            undo();
            state.ResumeTiming();
        }
    }
    undo();
}

// Each query asked once before the list starts again: on the largest log a query comes back only
// after 300,000 others have pushed what it touched out of the caches, as on a real host, where a
// station is checked before it is logged and seldom again soon after. The smallest logs have
// fewer stations than that, and fit the caches anyway.
void checkCall(benchmark::State& state, ContestShelf& shelf, std::size_t size) {
    FilledContest& f = shelf.filled(size, false);
    const std::vector<CheckQuery>& queries = f.checkQueries();
    const auto duplicates = std::count_if(queries.begin(), queries.end(),
                                          [](const CheckQuery& q) { return q.duplicate; });
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["duplicates"] = static_cast<double>(duplicates);
    std::size_t next = 0;
    for (auto _ : state) {
        const CheckQuery& q = queries[next];
        next = next + 1 == queries.size() ? 0 : next + 1;
        const int answer = f.contest.check(q.call.c_str(), q.band.c_str(), q.prefix.c_str());
        if ((answer == 0) != q.duplicate || answer == 4) {
            state.SkipWithError("a call check did not give the answer this benchmark is about");
            break;
        }
    }
}

void getResult(benchmark::State& state, ContestShelf& shelf, std::size_t size, bool cabrillo) {
    FilledContest& f = shelf.filled(size, cabrillo);
    int done = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.contest.result(&done));
    }
    if (cabrillo && done != -1) {
        state.SkipWithError("no Cabrillo output was written");
    }
}

} // namespace

void registerCallBenchmarks(ContestShelf& shelf) {
    ContestShelf* s = &shelf;
    for (const std::size_t size : kLogSizes) {
        benchmark::RegisterBenchmark(sizeName("AddData0", size).c_str(),
                                     [s, size](benchmark::State& st) { addData(st, *s, size); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        // An even count; each takes milliseconds, since the rewrite waits for the file system.
        benchmark::RegisterBenchmark(
            sizeName("AddData0_ModeChange", size).c_str(),
            [s, size](benchmark::State& st) { addDataChangingMode(st, *s, size); })
            ->Iterations(128)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(sizeName("CheckCall0", size).c_str(),
                                     [s, size](benchmark::State& st) { checkCall(st, *s, size); })
            ->Unit(benchmark::kNanosecond)
            ->UseRealTime();
        // A fixed count: putting the records back costs ten times the removal, so a run timed
        // by the library's minimum time would take minutes.
        benchmark::RegisterBenchmark(sizeName("RemoveData0", size).c_str(),
                                     [s, size](benchmark::State& st) { removeData(st, *s, size); })
            ->Iterations(16'384)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            sizeName("GetResult0", size).c_str(),
            [s, size](benchmark::State& st) { getResult(st, *s, size, false); })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(
            sizeName("GetResult0_Cabrillo", size).c_str(),
            [s, size](benchmark::State& st) { getResult(st, *s, size, true); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace stats::bench
