// The command-line host measured against its floor, whole processes, in one run:
//
//   stats_bench_host [--runs N] [--sizes 100000,1000000] [--work DIR]
//
// (stats_bench_host --floor-loop N ERR SETTINGS is the floor's loop as a process of its own.)
//
// For each log size the floor is the file work the plug-in's intake cannot avoid, done by a plain
// loop for every QSO (open and close err.txt, open, read and close the settings file), plus
// reading the log file once. Against it run ubaspring with the plug-in, and ubaspring with a
// plug-in whose exports return at once (the host's own share), each with and without the Cabrillo
// output. Every run follows a floor of its own and the sizes of a run follow each other, so that
// a machine that changes speed moves what is divided alike; each ratio is taken within a round
// and the median of the rounds printed.
// Peak memory is the operating system's own accounting of each finished ubaspring.
#include "bench/adif_log_writer.h"
#include "bench/child_process.h"
#include "bench/round_options.h"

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
using Clock = std::chrono::steady_clock;

struct Figure {
    double seconds = 0.0;
    double peakBytes = 0.0;
    double cpuSeconds = 0.0; // user and system time
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "stats_bench_host: %s\n", what.c_str());
    std::exit(1);
}

// Runs a program with its output thrown away; its wall time and peak resident memory.
Figure runProcess(const std::vector<std::string>& args) {
    const stats::bench::ChildRun run = stats::bench::runQuietly(args);
    if (!run.failure.empty()) {
        fail(run.failure);
    }
    // 0 done, 1 a Cabrillo file that the plug-in without work does not write.
    if (run.exitStatus < 0 || run.exitStatus > 1) {
        fail(args[0] + " " + args[1] + " " + args[2] + " failed (status " +
             std::to_string(run.exitStatus) + ")");
    }
    return {run.wallSeconds, run.peakBytes, run.cpuSeconds};
}

// Intake's file work for each of qsos QSOs: open and close err.txt, open, read and close the
// settings file.
void floorLoop(std::size_t qsos, const std::string& errorLog, const std::string& settings) {
    char buffer[4096];
    for (std::size_t i = 0; i < qsos; ++i) {
        ::close(::open(errorLog.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
        const int fd = ::open(settings.c_str(), O_RDONLY | O_CLOEXEC);
        if (::read(fd, buffer, sizeof buffer) < 0) {
            fail("cannot read " + settings);
        }
        ::close(fd);
    }
}

double cpuSecondsOfThisProcess() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return stats::bench::cpuSecondsOf(usage);
}

// The floor of a log of qsos QSOs: intake's file work for each QSO, in the folder ubaspring
// scores in, and one reading of the log, in this process.
Figure floorOf(std::size_t qsos, const fs::path& folder, const fs::path& log) {
    const std::string errorLog = (folder / "err.txt").string();
    const std::string settings = (folder / "Plugins" / "UBA_Spring.ini").string();
    std::vector<char> buffer(std::size_t{1} << 20);
    const double cpuStart = cpuSecondsOfThisProcess();
    const Clock::time_point start = Clock::now();
    floorLoop(qsos, errorLog, settings);
    const int fd = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    return {secondsSince(start), 0.0, cpuSecondsOfThisProcess() - cpuStart};
}

// The same floor as processes of their own, the way a shell would measure it: the loop in a
// child, then `cat` reading the log. Their times add up.
Figure floorAsProcesses(std::size_t qsos, const fs::path& folder, const fs::path& log,
                        const std::string& self) {
    const Figure loop =
        runProcess({self, "--floor-loop", std::to_string(qsos), (folder / "err.txt").string(),
                    (folder / "Plugins" / "UBA_Spring.ini").string()});
    const Figure cat = runProcess({"/bin/cat", log.string()});
    return {loop.seconds + cat.seconds, 0.0, loop.cpuSeconds + cat.cpuSeconds};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Options : stats::bench::RoundOptions {
    Options() {
        sizes = {100'000, 1'000'000};
        work = fs::temp_directory_path() / "stats-bench-host";
    }
};

Options readOptions(int argc, char** argv) {
    Options options;
    if (!stats::bench::readRoundOptions(argc, argv, options)) {
        fail("usage: stats_bench_host [--runs N] [--sizes N,N...] [--work DIR]");
    }
    return options;
}

// The runs of ubaspring that are measured, each in a contest folder of its own.
struct Variant {
    std::string name;
    bool stub;
    bool cabrillo;
};

// The floor measured as separate processes, before the first variant of each round.
const std::string kProcessFloor = "floor as processes";

const std::vector<Variant> kVariants = {{"ubaspring score", false, false},
                                        {"ubaspring score --cabrillo", false, true},
                                        {"host alone: score", true, false},
                                        {"host alone: score --cabrillo", true, true}};

std::vector<std::string> commandOf(const Variant& variant, const fs::path& log,
                                   const fs::path& folder) {
    std::vector<std::string> args = {UBASPRING_PATH, "score", log.string(), "--dir",
                                     folder.string()};
    if (variant.stub) {
        args.insert(args.end(), {"--plugin", STUB_PLUGIN_PATH});
    }
    if (variant.cabrillo) {
        args.insert(args.end(), {"--cabrillo", "--yes"});
    }
    return args;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--floor-loop") {
        floorLoop(std::stoul(argv[2]), argv[3], argv[4]);
        return 0;
    }
    const Options options = readOptions(argc, argv);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    fs::create_directories(options.work);

    // Per size: the log, its floor folder and each variant's contest folder.
    std::map<std::size_t, std::map<std::string, std::vector<Figure>>> figures;
    std::map<std::size_t, double> fileBytes;
    for (const std::size_t size : options.sizes) {
        const fs::path log = options.work / ("log-" + std::to_string(size) + ".adi");
        if (!fs::exists(log) && !stats::bench::writeAdifLog(size, log.c_str())) {
            fail("cannot write " + log.string());
        }
        fileBytes[size] = static_cast<double>(fs::file_size(log));
        for (std::size_t v = 0; v < kVariants.size(); ++v) {
            const fs::path folder =
                options.work / ("run-" + std::to_string(size) + "-" + std::to_string(v));
            fs::create_directories(folder / "Plugins");
            runProcess(commandOf(kVariants[v], log, folder)); // warm-up: caches and settings
        }
        // The floor reads the settings file the plug-in leaves.
        const fs::path floorFolder = options.work / ("floor-" + std::to_string(size));
        fs::create_directories(floorFolder / "Plugins");
        fs::copy_file(
            options.work / ("run-" + std::to_string(size) + "-0") / "Plugins" / "UBA_Spring.ini",
            floorFolder / "Plugins" / "UBA_Spring.ini", fs::copy_options::overwrite_existing);
    }

    // Each run right after a floor of its own, and the sizes of a variant one after the other,
    // so that what is divided was measured close together.
    const auto floorOfVariant = [](const Variant& variant) { return "floor, " + variant.name; };
    for (int round = 0; round < options.runs; ++round) {
        for (std::size_t v = 0; v < kVariants.size(); ++v) {
            for (const std::size_t size : options.sizes) {
                const fs::path log = options.work / ("log-" + std::to_string(size) + ".adi");
                const fs::path floorFolder = options.work / ("floor-" + std::to_string(size));
                figures[size][floorOfVariant(kVariants[v])].push_back(
                    floorOf(size, floorFolder, log));
                fs::remove(floorFolder / "err.txt");
                if (v == 0) {
                    figures[size][kProcessFloor].push_back(
                        floorAsProcesses(size, floorFolder, log, self));
                    fs::remove(floorFolder / "err.txt");
                }
                const fs::path folder =
                    options.work / ("run-" + std::to_string(size) + "-" + std::to_string(v));
                figures[size][kVariants[v].name].push_back(
                    runProcess(commandOf(kVariants[v], log, folder)));
            }
        }
        std::fprintf(stderr, "round %d of %d done\n", round + 1, options.runs);
    }
    const std::string floor = floorOfVariant(kVariants.front());

    // A ratio taken in every round, then its median.
    const auto ratio = [&](std::size_t sizeA, const std::string& a, std::size_t sizeB,
                           const std::string& b, bool memory, bool cpu = false) {
        std::vector<double> values;
        for (int round = 0; round < options.runs; ++round) {
            const Figure& x = figures[sizeA][a][static_cast<std::size_t>(round)];
            const Figure& y = figures[sizeB][b][static_cast<std::size_t>(round)];
            values.push_back(memory ? x.peakBytes / y.peakBytes
                             : cpu  ? x.cpuSeconds / y.cpuSeconds
                                    : x.seconds / y.seconds);
        }
        return median(values);
    };
    const auto medianCpu = [&](std::size_t size, const std::string& name) {
        std::vector<double> values;
        for (const Figure& figure : figures[size][name]) {
            values.push_back(figure.cpuSeconds);
        }
        return median(values);
    };
    const auto medianOf = [&](std::size_t size, const std::string& name, bool memory) {
        std::vector<double> values;
        for (const Figure& figure : figures[size][name]) {
            values.push_back(memory ? figure.peakBytes : figure.seconds);
        }
        return median(values);
    };

    std::printf(
        "Median of %d rounds; the floor is intake's file work x QSOs + reading the log.\n\n",
        options.runs);
    for (const std::size_t size : options.sizes) {
        const double mb = 1024.0 * 1024.0;
        std::printf("%zu QSOs, log file %.1f MiB, floor %.3f s (%.3f s CPU)\n", size,
                    fileBytes[size] / mb, medianOf(size, floor, false), medianCpu(size, floor));
        std::printf("  %-30s %9s %9s %9s %10s %12s\n", "run", "time s", "/ floor", "CPU / fl",
                    "peak MiB", "/ log file");
        for (const Variant& variant : kVariants) {
            std::vector<double> memory;
            for (const Figure& figure : figures[size][variant.name]) {
                memory.push_back(figure.peakBytes / fileBytes[size]);
            }
            std::printf("  %-30s %9.3f %9.2f %9.2f %10.1f %12.2f\n", variant.name.c_str(),
                        medianOf(size, variant.name, false),
                        ratio(size, variant.name, size, floorOfVariant(variant), false),
                        ratio(size, variant.name, size, floorOfVariant(variant), false, true),
                        medianOf(size, variant.name, true) / mb, median(memory));
        }
        // The other way: the floor as processes (the loop, then cat), each a median of the
        // rounds, and the run's median divided by their sum.
        const std::string& score = kVariants.front().name;
        const double processFloor = medianOf(size, kProcessFloor, false);
        const double processFloorCpu = medianCpu(size, kProcessFloor);
        std::printf("  %s: floor as processes %.3f s (%.3f s CPU); %s / it: %.2f wall, %.2f CPU\n",
                    "other measure", processFloor, processFloorCpu, score.c_str(),
                    medianOf(size, score, false) / processFloor,
                    medianCpu(size, score) / processFloorCpu);
    }
    for (std::size_t i = 1; i < options.sizes.size(); ++i) {
        const std::size_t small = options.sizes[i - 1];
        const std::size_t large = options.sizes[i];
        std::printf("\n%zu QSOs / %zu QSOs\n", large, small);
        std::printf("  %-30s %9s %9s\n", "run", "time", "memory");
        std::printf("  %-30s %9.2f %9s\n", "floor", ratio(large, floor, small, floor, false), "");
        for (const Variant& variant : kVariants) {
            std::printf("  %-30s %9.2f %9.2f\n", variant.name.c_str(),
                        ratio(large, variant.name, small, variant.name, false),
                        ratio(large, variant.name, small, variant.name, true));
        }
    }
    return 0;
}
