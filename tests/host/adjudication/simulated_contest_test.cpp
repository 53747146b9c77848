// A simulated contest part at realistic error rates, adjudicated by the built ubaspring, its
// verdicts held against the truth the simulation kept.
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"
#include "tests/support/verdict_comparison.h"

#include <gtest/gtest.h>

namespace ubaspring::test {
namespace {

// At each end of the realistic error rates, 1 % and 3 % for every kind of error at once.
class SimulatedContest : public ::testing::TestWithParam<double> {};

TEST_P(SimulatedContest, NilAndBustedVerdictsMatchTheTruth) {
    TempFolder folder;
    stats::test::ContestSimulation simulation;
    simulation.seed = 7;
    simulation.stations = 300;
    simulation.callError = simulation.serialError = GetParam();
    simulation.sectionError = simulation.missingError = GetParam();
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

INSTANTIATE_TEST_SUITE_P(ErrorRates, SimulatedContest, ::testing::Values(0.01, 0.03));

} // namespace
} // namespace ubaspring::test
