// A whole contest as a host works it: reset with Cabrillo output, then for every QSO the call
// check while the call is typed and the add when it is logged, then one result that writes the
// Cabrillo file. Each contest runs in a child process of its own, as in a host that scores one
// log and exits: the plug-in's memory is new to the process for every size of log, rather than
// left over from an earlier, larger contest. Beside the time it reports the heap the plug-in
// keeps for the log once the contest is over, in all and per QSO.
#include "bench/registry.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace stats::bench {
namespace {

// Bytes of the process's heap in use, whether served from the heap or mapped on their own. The
// plug-in shares the process's allocator, and the benchmark allocates nothing while it runs.
double heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double cpuSeconds() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What one contest measured in the child that worked it.
struct ContestFigures {
    double wall = 0; // seconds
    double cpu = 0;  // seconds of the child, user and system
    double heap = 0; // bytes the plug-in keeps once the contest is over
    int done = 0;    // the result's Cabrillo mark
    bool finished = false;
};

ContestFigures contestInChild(BenchContest& contest, const std::vector<BenchQso>& log) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ContestFigures f;
        const auto start = std::chrono::steady_clock::now();
        const double cpuAtStart = cpuSeconds();
        contest.reset();
        const double before = heapInUse();
        for (const BenchQso& qso : log) {
            benchmark::DoNotOptimize(
                contest.check(qso.call.c_str(), qso.band.c_str(), qso.prefix.c_str()));
            contest.add(qso);
        }
        benchmark::DoNotOptimize(contest.result(&f.done));
        f.heap = heapInUse() - before;
        f.cpu = cpuSeconds() - cpuAtStart;
        f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        f.finished = true;
        const bool sent = ::write(channel[1], &f, sizeof f) == sizeof f;
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    ContestFigures f;
    if (child < 0 || ::read(channel[0], &f, sizeof f) != sizeof f) {
        f = {};
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return f;
}

void wholeContest(benchmark::State& state, std::size_t size) {
    const std::vector<BenchQso> log = benchLog(size);
    BenchContest contest(true);
    double cpu = 0;
    ContestFigures last;
    for (auto _ : state) {
        last = contestInChild(contest, log);
        if (!last.finished || last.done != -1) {
            state.SkipWithError("the contest did not end with a Cabrillo output");
            return;
        }
        state.SetIterationTime(last.wall);
        cpu += last.cpu;
    }
    state.counters["cpu_seconds"] = cpu / static_cast<double>(state.iterations());
    state.counters["bytes"] = last.heap;
    state.counters["bytes_per_qso"] = last.heap / static_cast<double>(size);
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
            ->UseManualTime();
    }
}

} // namespace stats::bench
