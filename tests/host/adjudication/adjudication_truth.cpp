// Simulates a contest part, adjudicates it with the built ubaspring and prints precision and
// recall per verdict against the truth the simulation kept:
//
//   adjudication_truth [--stations N] [--qsos N] [--seed N] [--errors RATE] [--keep DIR]
//
// --errors sets each injected error's rate at once (call, serial, section, missing QSO);
// --keep leaves the logs, the truth and the results in DIR.
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"
#include "tests/support/verdict_comparison.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    stats::test::ContestSimulation simulation;
    simulation.stations = 300;
    std::optional<std::filesystem::path> keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--stations") {
            simulation.stations = std::strtoul(value, nullptr, 10);
        } else if (name == "--qsos") {
            simulation.qsosPerStation = std::strtoul(value, nullptr, 10);
        } else if (name == "--seed") {
            simulation.seed = std::strtoull(value, nullptr, 10);
        } else if (name == "--errors") {
            const double rate = std::strtod(value, nullptr);
            simulation.callError = simulation.serialError = rate;
            simulation.sectionError = simulation.missingError = rate;
        } else if (name == "--keep") {
            keep = value;
        } else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    const ubaspring::test::TempFolder temporary;
    const std::filesystem::path folder = keep.value_or(temporary.path());
    const stats::test::SimulatedContest contest =
        stats::test::simulateContest(simulation, folder / "logs", folder / "truth.csv");
    const ubaspring::test::ProcessResult run = ubaspring::test::runUbaspring(
        {"adjudicate", (folder / "logs").string(), "--out", (folder / "results").string()}, folder);
    if (run.exitStatus != 0) {
        std::fprintf(stderr, "%s", run.err.c_str());
        return 1;
    }
    const stats::test::VerdictComparison comparison =
        stats::test::compareVerdicts(folder / "truth.csv", folder / "results" / "verdicts.csv");
    std::printf("%zu stations, %zu logs, %zu QSO lines, seed %llu, error rates %.3f\n%s",
                simulation.stations, contest.logs, contest.qsoLines,
                static_cast<unsigned long long>(simulation.seed), simulation.callError,
                stats::test::describe(comparison).c_str());
    return 0;
}
