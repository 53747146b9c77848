// Writes the benchmark log as an ADIF file, for timing the command-line host on a log of any
// size: stats_bench_adif COUNT FILE.
#include "bench/adif_log_writer.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: stats_bench_adif COUNT FILE\n");
        return 2;
    }
    const std::size_t count = std::strtoul(argv[1], nullptr, 10);
    if (!stats::bench::writeAdifLog(count, argv[2])) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
