// The checked score taken by withdrawing QSOs from the contest of the claimed score is the
// plug-in's score of the credited QSOs replayed alone: on the part worked out by hand, on a
// simulated part with its own verdicts and with verdicts drawn at random, on a log whose
// withdrawal would take an earlier QSO of the same call, band, mode and minute, and on a log out
// of time order.
#include "host/adjudication/matcher.h"
#include "host/adjudication/plugin_scores.h"
#include "host/adjudication/verdicts.h"
#include "host/country_source.h"
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace ubaspring::adjudication {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const fs::path kPart = fs::path(UBASPRING_ADJUDICATION_DIR) / "fixtures" / "part";

class CheckedScore : public ::testing::Test {
  protected:
    CheckedScore()
        : countries_(Options{}, [](const std::string&) {}),
          logs_([this](std::string_view call) { return countries_.prefixOf(call); }) {}

    void read(const fs::path& folder) {
        std::vector<fs::path> files{fs::directory_iterator(folder), fs::directory_iterator()};
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            logs_.addLog(file);
        }
        part_ = contestPartOf(logs_);
    }
    // Reads ON4AAA's log (section LGE) of the QSO lines given as the whole part.
    void readOwnLog(const std::string& qsoLines) {
        fs::create_directory(folder_.path() / "logs");
        std::ofstream(folder_.path() / "logs" / "ON4AAA.log")
            << "START-OF-LOG: 3.0\nCALLSIGN: ON4AAA\nLOCATION: LGE\n" + qsoLines + "END-OF-LOG:\n";
        read(folder_.path() / "logs");
    }
    std::vector<Verdict> judged() {
        return judge(logs_, crossCheck(logs_, kDefaultToleranceMinutes), part_);
    }
    std::vector<EntrantScores> scores(const std::vector<Verdict>& verdicts, CheckedScoreBy by,
                                      unsigned processes = 1) {
        ReplaySetup setup;
        setup.plugin = STATS_PLUGIN_PATH;
        setup.processes = processes;
        setup.checkedBy = by;
        return scoreEntrants(logs_, verdicts, part_, setup);
    }
    // Both ways agree on every entrant; returns how many lost points by the check.
    std::size_t expectSameScores(const std::vector<Verdict>& verdicts, unsigned processes = 1) {
        const std::vector<EntrantScores> withdrawn =
            scores(verdicts, CheckedScoreBy::Withdrawal, processes);
        const std::vector<EntrantScores> replayed = scores(verdicts, CheckedScoreBy::SecondReplay);
        std::size_t checkedLower = 0;
        for (std::size_t e = 0; e < replayed.size(); ++e) {
            const std::string call(logs_.callText(logs_.entrants()[e].call));
            EXPECT_TRUE(withdrawn[e].scored && replayed[e].scored) << call;
            EXPECT_EQ(withdrawn[e].claimed.score, replayed[e].claimed.score) << call;
            const PluginScore& a = withdrawn[e].checked;
            const PluginScore& b = replayed[e].checked;
            EXPECT_EQ(std::tie(a.qsos, a.points, a.multipliers, a.score),
                      std::tie(b.qsos, b.points, b.multipliers, b.score))
                << call;
            checkedLower += b.score < replayed[e].claimed.score ? 1 : 0;
        }
        return checkedLower;
    }

    TempFolder folder_;
    CountrySource countries_;
    ContestLogs logs_;
    ContestPart part_;
};

TEST_F(CheckedScore, WithdrawalGivesTheScoreOfTheCreditedQsosOnThePartWorkedByHand) {
    read(kPart);
    EXPECT_GT(expectSameScores(judged()), 0U);
}

TEST_F(CheckedScore, WithdrawalGivesTheScoreOfTheCreditedQsosOnASimulatedPart) {
    stats::test::ContestSimulation simulation;
    simulation.seed = 11;
    simulation.stations = 120;
    simulation.qsosPerStation = 80;
    simulation.dupeShare = 0.05;
    simulation.callError = simulation.serialError = 0.03;
    simulation.sectionError = simulation.missingError = 0.03;
    stats::test::simulateContest(simulation, folder_.path() / "logs", folder_.path() / "truth.csv");
    read(folder_.path() / "logs");
    const std::vector<Verdict> verdicts = judged();
    EXPECT_GT(expectSameScores(verdicts, 2), logs_.entrants().size() / 2);

    // Verdicts drawn at random take away multipliers, the counting QSO of a call and its
    // repeats in every combination the real ones seldom make. Only a QSO of the part's band and
    // mode can keep its credit, as with the real verdicts.
    std::mt19937 random(5);
    for (const double share : {0.2, 0.6}) {
        std::vector<Verdict> drawn = verdicts;
        for (std::size_t q = 0; q < drawn.size(); ++q) {
            if (part_.onBandAndMode(logs_.qsos()[q])) {
                drawn[q] =
                    std::bernoulli_distribution(share)(random) ? Verdict::Nil : Verdict::Good;
            }
        }
        expectSameScores(drawn);
    }
}

// The plug-in removes the oldest record of a call, band and mode at the time given: withdrawing
// the second of two QSOs logged in the same minute would take the first, whose section then no
// longer counts.
TEST_F(CheckedScore, ARepeatInTheSameMinuteIsNotWithdrawnInPlaceOfTheFirst) {
    readOwnLog(
        "QSO:  3525 CW 2024-03-03 0712 ON4AAA        599 001 LGE ON4BBB        599 001 BRC\n"
        "QSO:  3525 CW 2024-03-03 0712 ON4AAA        599 002 LGE ON4BBB        599 001 ACC\n"
        "QSO:  3525 CW 2024-03-03 0715 ON4AAA        599 003 LGE ON4CCC        599 001 ACC\n");
    const std::vector<Verdict> verdicts = {Verdict::Good, Verdict::Dupe, Verdict::Good};
    EXPECT_EQ(scores(verdicts, CheckedScoreBy::Withdrawal)[0].checked.multipliers, 2);
    expectSameScores(verdicts);
}

// A logging program hands the QSOs over as they are worked, so a log out of time order scores as
// the same log in order: the earlier QSO with ON4BBB (ACC) counts and the later one (BRC) is its
// repeat, whichever comes first in the file, for the verdicts as for the plug-in; withdrawals
// follow the same order.
TEST_F(CheckedScore, ALogOutOfTimeOrderIsScoredInTheOrderItWasWorked) {
    readOwnLog(
        "QSO:  3525 CW 2024-03-03 0720 ON4AAA        599 003 LGE ON4BBB        599 004 BRC\n"
        "QSO:  3525 CW 2024-03-03 0712 ON4AAA        599 001 LGE ON4BBB        599 001 ACC\n"
        "QSO:  3525 CW 2024-03-03 0715 ON4AAA        599 002 LGE ON4CCC        599 001 ACC\n");
    const std::vector<Verdict> verdicts = judged();
    EXPECT_EQ(verdicts[0], Verdict::Dupe);
    EXPECT_NE(verdicts[1], Verdict::Dupe);
    const std::vector<Verdict> allGood(3, Verdict::Good);
    EXPECT_EQ(scores(allGood, CheckedScoreBy::Withdrawal)[0].claimed.multipliers, 1);
    for (const std::vector<Verdict>& verdicts :
         {std::vector<Verdict>{Verdict::Nil, Verdict::Good, Verdict::Good},
          std::vector<Verdict>{Verdict::Good, Verdict::Nil, Verdict::Good}}) {
        expectSameScores(verdicts);
    }
    const std::vector<Verdict> firstWithdrawn = {Verdict::Good, Verdict::Nil, Verdict::Good};
    EXPECT_EQ(scores(firstWithdrawn, CheckedScoreBy::Withdrawal)[0].checked.multipliers, 2);
}

} // namespace
} // namespace ubaspring::adjudication
