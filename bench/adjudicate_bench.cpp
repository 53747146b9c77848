// ubaspring adjudicate against reading the logs alone, whole processes, in one run:
//
//   stats_bench_adjudicate [--runs N] [--sizes 1000,10000] [--qsos N] [--work DIR]
//
// For each size a simulated contest part of that many stations' logs (500 QSOs each by default,
// so 10,000 logs hold 5 million QSOs) is written once into DIR. Each round then runs, per size,
// this program reading every log through ubaspring's log adapter and nothing more (the floor),
// ubaspring adjudicate on the same folder, and ubaspring adjudicate with a plug-in whose exports
// return at once (the host's own share: reading, cross-checking, writing). Time is wall-clock,
// and CPU time (user and system, the replay processes included) beside it, which other programs
// on a busy machine disturb less; peak memory is the operating system's accounting of the largest
// process (ubaspring, or one of its replay processes, which share the first's pages). The ratios
// are taken within a round and the median of the rounds is printed, with each figure's growth
// from one size to the next.
#include "bench/child_process.h"
#include "bench/round_options.h"
#include "host/adjudication/entrant_log.h"
#include "tests/support/simulated_contest.h"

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
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Figure {
    double seconds = 0.0;
    double cpuSeconds = 0.0;
    double peakBytes = 0.0;
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "stats_bench_adjudicate: %s\n", what.c_str());
    std::exit(1);
}

// Runs a program with its output thrown away; highestStatus is the highest exit status that
// counts as done (the plug-in that does nothing scores nothing, which adjudicate reports with 1).
Figure runProcess(const std::vector<std::string>& args, int highestStatus = 0) {
    const stats::bench::ChildRun run = stats::bench::runQuietly(args);
    if (!run.failure.empty()) {
        fail(run.failure);
    }
    if (run.exitStatus < 0 || run.exitStatus > highestStatus) {
        fail(args[0] + " " + args[1] + " " + args[2] + " failed (status " +
             std::to_string(run.exitStatus) + ")");
    }
    return {run.wallSeconds, run.cpuSeconds, run.peakBytes};
}

// The floor, run as a process of its own: every log of the folder read through the adapter.
int readOnly(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::size_t qsos = 0;
    for (const fs::path& file : files) {
        ubaspring::adjudication::readEntrantLog(
            file, [&qsos](std::size_t, const ubaspring::QsoFields&) { ++qsos; });
    }
    std::printf("%zu QSOs\n", qsos);
    return 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Options : stats::bench::RoundOptions {
    Options() {
        sizes = {1'000, 10'000};
        work = fs::temp_directory_path() / "stats-bench-adjudicate";
    }
    std::size_t qsosPerLog = 500;
};

Options readOptions(int argc, char** argv) {
    Options options;
    const bool read = stats::bench::readRoundOptions(
        argc, argv, options, [&options](const std::string& name, const std::string& value) {
            if (name == "--qsos") {
                options.qsosPerLog = std::stoul(value);
                return true;
            }
            return false;
        });
    if (!read) {
        fail("usage: stats_bench_adjudicate [--runs N] [--sizes N,N...] [--qsos N] [--work DIR]");
    }
    return options;
}

// The simulated part of a size, written once and kept for later runs.
fs::path contestOf(const Options& options, std::size_t size, double& bytes) {
    const fs::path folder =
        options.work / ("part-" + std::to_string(size) + "-" + std::to_string(options.qsosPerLog));
    const fs::path logs = folder / "logs";
    if (!fs::exists(folder / "truth.csv")) {
        std::fprintf(stderr, "writing a contest of %zu stations...\n", size);
        fs::remove_all(folder);
        // In a process of its own: the memory the simulation takes would otherwise stay this
        // process's, and the system counts it in the peak of every program this one starts.
        const pid_t pid = ::fork();
        if (pid == 0) {
            stats::test::ContestSimulation simulation;
            simulation.seed = size;
            // Stations that send their log: the share that sends none is added on top.
            simulation.stations = size + size / 10;
            simulation.casualStations = size / 10;
            simulation.qsosPerStation = options.qsosPerLog;
            stats::test::simulateContest(simulation, logs, folder / "truth.csv");
            std::_Exit(0);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || status != 0) {
            fail("cannot write the contest of " + std::to_string(size) + " stations");
        }
    }
    bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(logs)) {
        bytes += static_cast<double>(entry.file_size());
    }
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--read-only") {
        return readOnly(argv[2]);
    }
    const Options options = readOptions(argc, argv);
    fs::create_directories(options.work);
    std::error_code failed;
    const std::string self = fs::read_symlink("/proc/self/exe", failed).string();

    std::map<std::size_t, fs::path> folders;
    std::map<std::size_t, double> bytes;
    for (const std::size_t size : options.sizes) {
        folders[size] = contestOf(options, size, bytes[size]);
    }
    const auto adjudicate = [&](std::size_t size) {
        return std::vector<std::string>{UBASPRING_PATH, "adjudicate",
                                        (folders[size] / "logs").string(), "--out",
                                        (folders[size] / "results").string()};
    };
    const auto hostAlone = [&](std::size_t size) {
        std::vector<std::string> args = adjudicate(size);
        args.back() += "-host";
        args.insert(args.end(), {"--plugin", STUB_PLUGIN_PATH});
        return args;
    };
    const auto read = [&](std::size_t size) {
        return std::vector<std::string>{self, "--read-only", (folders[size] / "logs").string()};
    };
    for (const std::size_t size : options.sizes) {
        runProcess(read(size)); // warm-up: the page cache holds the logs
    }

    std::map<std::size_t, std::vector<Figure>> reading;
    std::map<std::size_t, std::vector<Figure>> adjudicating;
    std::map<std::size_t, std::vector<Figure>> hostOnly;
    for (int round = 0; round < options.runs; ++round) {
        for (const std::size_t size : options.sizes) {
            reading[size].push_back(runProcess(read(size)));
            adjudicating[size].push_back(runProcess(adjudicate(size)));
            hostOnly[size].push_back(runProcess(hostAlone(size), 1));
        }
        std::fprintf(stderr, "round %d of %d done\n", round + 1, options.runs);
    }

    const auto medianOf = [&](const std::vector<Figure>& figures, auto value) {
        std::vector<double> values;
        for (const Figure& figure : figures) {
            values.push_back(value(figure));
        }
        return median(values);
    };
    // The median over the rounds of a ratio taken within each round.
    const auto ratio = [&](const std::vector<Figure>& a, const std::vector<Figure>& b, auto value) {
        std::vector<double> values;
        for (std::size_t r = 0; r < a.size(); ++r) {
            values.push_back(value(a[r]) / value(b[r]));
        }
        return median(values);
    };
    const auto wall = [](const Figure& f) { return f.seconds; };
    const auto cpu = [](const Figure& f) { return f.cpuSeconds; };
    const auto peak = [](const Figure& f) { return f.peakBytes; };
    const double mb = 1024.0 * 1024.0;
    std::printf("Median of %d rounds; %zu QSOs per log. Time as wall / CPU seconds.\n",
                options.runs, options.qsosPerLog);
    for (const std::size_t size : options.sizes) {
        std::printf("\n%zu logs, %.1f MiB; reading them alone %.3f / %.3f s\n", size,
                    bytes[size] / mb, medianOf(reading[size], wall), medianOf(reading[size], cpu));
        std::printf("  %-28s %16s %16s %9s %12s\n", "run", "time s", "/ reading", "peak MiB",
                    "/ logs size");
        const auto row = [&](const char* name, const std::vector<Figure>& figures) {
            std::vector<double> memory;
            for (const Figure& figure : figures) {
                memory.push_back(figure.peakBytes / bytes[size]);
            }
            std::printf("  %-28s %7.3f / %6.3f %7.2f / %6.2f %9.1f %12.2f\n", name,
                        medianOf(figures, wall), medianOf(figures, cpu),
                        ratio(figures, reading[size], wall), ratio(figures, reading[size], cpu),
                        medianOf(figures, peak) / mb, median(memory));
        };
        row("ubaspring adjudicate", adjudicating[size]);
        row("host alone (plug-in stub)", hostOnly[size]);
    }
    for (std::size_t i = 1; i < options.sizes.size(); ++i) {
        const std::size_t small = options.sizes[i - 1];
        const std::size_t large = options.sizes[i];
        std::printf("\n%zu logs / %zu logs (%.2f x the bytes): adjudicate time %.2f / %.2f x, "
                    "peak memory %.2f x; reading time %.2f / %.2f x\n",
                    large, small, bytes[large] / bytes[small],
                    ratio(adjudicating[large], adjudicating[small], wall),
                    ratio(adjudicating[large], adjudicating[small], cpu),
                    ratio(adjudicating[large], adjudicating[small], peak),
                    ratio(reading[large], reading[small], wall),
                    ratio(reading[large], reading[small], cpu));
    }
    return 0;
}
