// A simulated contest part at realistic error rates, adjudicated by the built ubaspring, its
// verdicts held against the truth the simulation kept.
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"
#include "tests/support/verdict_comparison.h"

#include <gtest/gtest.h>

namespace ubaspring::test {
namespace {

TEST(SimulatedContest, NilAndBustedVerdictsMatchTheTruth) {
    TempFolder folder;
    stats::test::ContestSimulation simulation;
    simulation.seed = 7;
    simulation.stations = 300;
    const stats::test::SimulatedContest contest = stats::test::simulateContest(
        simulation, folder.path() / "logs", folder.path() / "truth.csv");
    const ProcessResult run =
        runUbaspring({"adjudicate", "logs", "--out", "results"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const stats::test::VerdictComparison comparison = stats::test::compareVerdicts(
        folder.path() / "truth.csv", folder.path() / "results" / "verdicts.csv");
    const std::string table = stats::test::describe(comparison);
    std::printf("%zu logs, %zu QSO lines\n%s", contest.logs, contest.qsoLines, table.c_str());
    EXPECT_EQ(comparison.missingRows, 0U);
    for (const char* verdict : {"nil", "busted-call", "busted-exchange"}) {
        const stats::test::VerdictFigures& figures = comparison.byVerdict.at(verdict);
        EXPECT_GE(figures.precision(), 0.99) << verdict << "\n" << table;
        EXPECT_GE(figures.recall(), 0.99) << verdict << "\n" << table;
    }
}

} // namespace
} // namespace ubaspring::test
