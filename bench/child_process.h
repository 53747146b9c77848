#pragma once

// Whole programs run by the benchmarks, measured the way a shell's `time` would: wall time from
// start to exit, and the CPU time and peak memory the operating system accounts to the process
// (with the processes it waited for).

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace stats::bench {

struct ChildRun {
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0; // user and system time
    double peakBytes = 0.0;  // the largest resident size
    // The exit status; -1 when it was killed by a signal or could not be started or waited for.
    int exitStatus = -1;
    std::string failure; // why it could not be started or waited for, else empty
};

// Runs args[0] with args, standard input from /dev/null and its output thrown away.
ChildRun runQuietly(const std::vector<std::string>& args);

double cpuSecondsOf(const rusage& usage);

// "1000,100000" as sizes, in the order written.
std::vector<std::size_t> sizeList(std::string_view commaSeparated);

} // namespace stats::bench
