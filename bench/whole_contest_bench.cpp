// A whole contest as a host works it: reset with Cabrillo output, then for every QSO the call
// check while the call is typed and the add when it is logged, then one result that writes the
// Cabrillo file. Beside the time it reports the heap the plug-in keeps for the log once the
// contest is over, in all and per QSO.
#include "bench/registry.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include <utility>

namespace stats::bench {
namespace {

// Bytes of the process's heap in use, whether served from the heap or mapped on their own. The
// plug-in shares the process's allocator, and the benchmark allocates nothing while it runs.
double heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void wholeContest(benchmark::State& state, std::size_t size) {
    const std::vector<BenchQso> log = benchLog(size);
    BenchContest contest(true);
    int done = 0;
    double kept = 0;
    for (auto _ : state) {
        contest.reset();
        const double before = heapInUse();
        for (const BenchQso& qso : log) {
            benchmark::DoNotOptimize(
                contest.check(qso.call.c_str(), qso.band.c_str(), qso.prefix.c_str()));
            contest.add(qso);
        }
        benchmark::DoNotOptimize(contest.result(&done));
        kept = heapInUse() - before;
    }
    if (done != -1) {
        state.SkipWithError("no Cabrillo output was written");
    }
    state.counters["bytes"] = kept;
    state.counters["bytes_per_qso"] = kept / static_cast<double>(size);
}

} // namespace

void registerWholeContestBenchmarks() {
    // The contest of 100,000 QSOs ten times in each repetition, a million QSOs as in the largest
    // one: the two then take about as long, and a machine whose speed drifts touches them alike.
    for (const auto& [size, contests] :
         {std::pair<std::size_t, benchmark::IterationCount>{1'000, 20},
          {100'000, 10},
          {1'000'000, 1}}) {
        benchmark::RegisterBenchmark(("WholeContest/" + std::to_string(size)).c_str(),
                                     [size](benchmark::State& st) { wholeContest(st, size); })
            ->Iterations(contests)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

} // namespace stats::bench
