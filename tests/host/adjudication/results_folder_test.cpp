// The outputs of a run replace the previous ones whole: a run killed while it writes leaves them
// as they were, and the next run clears what it left; a folder that holds other files keeps them.
#include "host/adjudication/results_folder.h"
#include "host/file_bytes.h"
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;
using adjudication::ResultsFolder;

// Every file under a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] =
                readFileBytes(entry.path()).bytes.value_or("");
        }
    }
    return files;
}

// The entries of a folder whose names start so.
std::vector<fs::path> entriesStarting(const fs::path& folder, std::string_view start) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(start)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The id of a process that has ended.
long endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(ResultsFolder, ARunKilledWhileWritingLeavesThePreviousResultsWhole) {
    TempFolder folder;
    stats::test::ContestSimulation simulation;
    simulation.stations = 40;
    simulation.qsosPerStation = 30;
    stats::test::simulateContest(simulation, folder.path() / "logs", folder.path() / "truth.csv");
    const ProcessResult first = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const std::map<std::string, std::string> before = filesUnder(folder.path() / "results");
    ASSERT_GT(before.at("verdicts.csv").size(), 16'384U);

    // One entrant fewer, so that the next results differ; the run may write no file beyond 8 KiB
    // (the plug-in's own files stay below it), so the system ends it inside verdicts.csv.
    fs::remove(entriesStarting(folder.path() / "logs", "").front());
    const ProcessResult killed = runProgram(
        {"prlimit", "--fsize=8192", UBASPRING_PATH, "adjudicate", "logs"}, folder.path());
    ASSERT_EQ(killed.signal, SIGXFSZ) << killed.err;
    std::map<std::string, std::string> kept = filesUnder(folder.path() / "results");
    EXPECT_TRUE(kept == before) << "verdicts.csv: " << kept["verdicts.csv"].size() << " bytes of "
                                << before.at("verdicts.csv").size();
    const std::vector<fs::path> leftovers = entriesStarting(folder.path(), ".results.");
    ASSERT_EQ(leftovers.size(), 1U);
    EXPECT_EQ(fs::file_size(leftovers[0] / "verdicts.csv"), 8192U);

    const ProcessResult next = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_TRUE(entriesStarting(folder.path(), ".results.").empty());
    const std::map<std::string, std::string> after = filesUnder(folder.path() / "results");
    EXPECT_NE(after.at("verdicts.csv"), before.at("verdicts.csv"));
    // Replaced whole: no report of the earlier run stays behind.
    EXPECT_EQ(after.size() + 1, before.size());
}

TEST(ResultsFolder, AFolderThatHoldsOtherFilesKeepsThem) {
    TempFolder folder;
    fs::copy(fs::path(UBASPRING_ADJUDICATION_DIR) / "fixtures" / "part", folder.path() / "logs");
    std::ofstream(folder.path() / "notes.txt") << "to the committee\n";
    fs::create_directory(folder.path() / "reports");
    std::ofstream(folder.path() / "reports" / "ON4AAA.txt") << "an earlier report\n";
    const ProcessResult run = runUbaspring({"adjudicate", "logs", "--out", "."}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(readFileBytes(folder.path() / "notes.txt").bytes, "to the committee\n");
    EXPECT_TRUE(fs::exists(folder.path() / "logs" / "ON4AAA.cbr"));
    EXPECT_EQ(readFileBytes(folder.path() / "reports" / "ON4AAA.txt").bytes,
              readFileBytes(fs::path(UBASPRING_ADJUDICATION_DIR) / "golden" / "ON4AAA.txt").bytes);
    EXPECT_TRUE(fs::exists(folder.path() / "verdicts.csv"));
    EXPECT_TRUE(entriesStarting(folder.path(), ".adjudicate.").empty());
}

// What runs left: the fresh folder of a run that has ended goes, that of a run still going stays,
// and previous results that a run had moved aside go back in place.
TEST(ResultsFolder, ClearsWhatEndedRunsLeftAndPutsResultsMovedAsideBack) {
    TempFolder folder;
    const fs::path results = folder.path() / "results";
    const std::string ended = std::to_string(endedProcess());
    const fs::path endedFresh = folder.path() / (".results." + ended + ".tmp");
    const fs::path runningFresh = folder.path() / ".results.1.tmp";
    const fs::path aside = folder.path() / (".results.old." + ended + ".tmp");
    for (const fs::path& made : {endedFresh, runningFresh, aside}) {
        fs::create_directory(made);
        std::ofstream(made / "verdicts.csv") << made.filename().string();
    }
    {
        const ResultsFolder fresh(results);
        EXPECT_EQ(fresh.path().parent_path(), folder.path());
        EXPECT_FALSE(fs::exists(endedFresh));
        EXPECT_TRUE(fs::exists(runningFresh));
        EXPECT_FALSE(fs::exists(aside));
        // Not committed: the results put back stay as they are.
    }
    EXPECT_EQ(readFileBytes(results / "verdicts.csv").bytes, aside.filename().string());
    EXPECT_EQ(entriesStarting(folder.path(), ".results.").size(), 1U);
}

} // namespace
} // namespace ubaspring::test
