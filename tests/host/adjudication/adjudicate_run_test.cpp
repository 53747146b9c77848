// Whole runs of ubaspring adjudicate: a small part of four entrants (three Cabrillo logs and one
// ADIF export) worked out by hand, whose outputs are held against golden files; the checked
// scores against the plug-in's own score of the QSOs that keep their credit; and bad input.
#include "host/file_bytes.h"
#include "tests/host/ubaspring_process.h"
#include "tests/support/simulated_contest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

// The input logs and the expected outputs live under a folder fixed at build time.
const fs::path kPart = fs::path(UBASPRING_ADJUDICATION_DIR) / "fixtures" / "part";
const fs::path kGolden = fs::path(UBASPRING_ADJUDICATION_DIR) / "golden";

// An unreadable file yields a text that names its path instead of "". Two missing files therefore
// never compare equal, and a failure shows which file it was.
std::string bytesOf(const fs::path& path) {
    return readFileBytes(path).bytes.value_or("(cannot read " + path.string() + ")");
}

// Splits each line at commas outside double quotes and drops the quote characters themselves. For
// example, a,"b,c",d gives {a, b,c, d}. Row 0 is the file's header line, so rows[1] is the first
// data row.
std::vector<std::vector<std::string>> csvRows(const fs::path& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(bytesOf(path));
    for (std::string line; std::getline(lines, line);) {
        // Fields split at commas outside double quotes.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (const char c : line) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        rows.push_back(fields);
    }
    return rows;
}

// The part is adjudicated once in SetUpTestSuite, and every test of this fixture reads that one
// run_ and its results folder. The folder lives until TearDownTestSuite.
class AdjudicatedPart : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        run_ = runUbaspring({"adjudicate", kPart.string(), "--out", "results"}, folder_->path());
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static fs::path results() { return folder_->path() / "results"; }

    static inline std::unique_ptr<TempFolder> folder_;
    static inline ProcessResult run_;
};

TEST_F(AdjudicatedPart, WritesTheVerdictsScoresAndReportsWorkedOutByHand) {
    ASSERT_EQ(run_.exitStatus, 0) << run_.err;
    // The verdict counts add up to the 18 QSOs: 9+2+1+1+2+1+1+1.
    EXPECT_NE(run_.err.find("4 logs, 18 QSOs (80m CW, 2024-03-03 07:00-11:00 UTC): good 9, "
                            "dupe 2, nil 1, busted-call 1, busted-exchange 2, unique 1, "
                            "outside-hours 1, not-counted 1"),
              std::string::npos)
        << run_.err;
    for (const char* file : {"verdicts.csv", "results.csv", "clubs.csv", "results.html"}) {
        EXPECT_EQ(bytesOf(results() / file), bytesOf(kGolden / file)) << file;
    }
    for (const char* report : {"ON4AAA.txt", "ON5BBB.txt"}) {
        EXPECT_EQ(bytesOf(results() / "reports" / report), bytesOf(kGolden / report)) << report;
    }
    // Only the existence of the third report is checked; its contents are not compared.
    EXPECT_TRUE(fs::exists(results() / "reports" / "ON6DDD.txt"));
}

// The checked score of each Cabrillo entrant is what `ubaspring score` gives for its log with
// only the QSOs that keep their credit, under the published rules.
TEST_F(AdjudicatedPart, CheckedScoresAreThePluginsScoresOfTheCreditedQsos) {
    ASSERT_EQ(run_.exitStatus, 0) << run_.err;
    std::map<std::string, std::set<std::string>> credited; // entrant -> lines
    // In verdicts.csv, column 0 is the entrant, column 1 the line in its log and column 3 the
    // verdict. Only good and unique keep credit. The header row's "verdict" matches neither, so it
    // is skipped.
    for (const auto& row : csvRows(results() / "verdicts.csv")) {
        if (row.size() >= 4 && (row[3] == "good" || row[3] == "unique")) {
            credited[row[0]].insert(row[1]);
        }
    }
    std::map<std::string, std::string> checked;
    for (const auto& row : csvRows(results() / "results.csv")) {
        if (row.size() > 4) {
            // The header row lands under the key "call", which none of the three calls below uses.
            checked[row[2]] = row[4]; // call, checked_score
        }
    }
    for (const char* call : {"ON4AAA", "ON5BBB", "DL1CCC"}) {
        std::istringstream lines(bytesOf(kPart / (std::string(call) + ".cbr")));
        std::string kept;
        std::size_t number = 0;
        // Lines are numbered from 1 over the whole file, header lines included, to match the line
        // column of verdicts.csv. Lines that are not QSOs are always kept so the log stays a valid
        // Cabrillo file. A QSO line is kept only when its number was credited.
        for (std::string line; std::getline(lines, line);) {
            ++number;
            if (!line.starts_with("QSO:") || credited[call].count(std::to_string(number)) > 0) {
                kept += line + "\n";
            }
        }
        const fs::path log = folder_->path() / (std::string(call) + "-credited.cbr");
        std::ofstream(log) << kept;
        // Each entrant gets a folder of its own, so the scores do not share settings.
        const ProcessResult score = runUbaspring(
            {"score", log.string(), "--dir", call, "--rules", "2024"}, folder_->path());
        ASSERT_EQ(score.exitStatus, 0) << score.err;
        // Looks for " = score" followed by CRLF, the end of the score line in the result text. The
        // leading " = " keeps a score of 482 from matching inside 1482.
        EXPECT_NE(score.out.find(" = " + checked[call] + "\r\n"), std::string::npos)
            << call << " checked " << checked[call] << "\n"
            << score.out;
    }
}

// The classic edition, chosen for a sponsor who scores by it: a Belgian station's multipliers are
// its DXCC prefixes, ON among them, and a foreign station's QSO with another counts.
TEST(AdjudicateRun, ScoresByTheClassicRulesWhenAsked) {
    TempFolder folder;
    const ProcessResult run =
        runUbaspring({"adjudicate", kPart.string(), "--rules", "classic"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string results = bytesOf(folder.path() / "results" / "results.csv");
    // The leading newline makes the match start at the beginning of a row, so a row whose tail
    // happens to match does not count.
    EXPECT_NE(results.find("\nBelgian stations,1,ON4AAA,LGE,18,30,3,5,2,2,"), std::string::npos)
        << results;
    EXPECT_NE(results.find("\nForeign stations,1,DL1CCC,,27,45,3,5,3,3,"), std::string::npos)
        << results;
}

TEST(AdjudicateRun, SeveralProcessesWriteWhatOneWrites) {
    TempFolder folder;
    stats::test::ContestSimulation simulation;
    simulation.stations = 40;
    simulation.qsosPerStation = 30;
    stats::test::simulateContest(simulation, folder.path() / "logs", folder.path() / "truth.csv");
    // The same simulated logs are adjudicated with 1 and with 3 jobs into out1 and out3. The
    // outputs must match byte for byte, order included.
    for (const char* jobs : {"1", "3"}) {
        const ProcessResult run =
            runUbaspring({"adjudicate", "logs", "--out", std::string("out") + jobs, "--jobs", jobs},
                         folder.path());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }
    for (const char* file : {"verdicts.csv", "results.csv", "clubs.csv", "results.html"}) {
        EXPECT_EQ(bytesOf(folder.path() / "out1" / file), bytesOf(folder.path() / "out3" / file))
            << file;
    }
}

TEST(AdjudicateRun, LeavesOutWhatIsNoLogAndASecondLogOfACall) {
    TempFolder folder;
    fs::copy(kPart, folder.path() / "logs");
    fs::copy_file(kPart / "ON4AAA.cbr", folder.path() / "logs" / "ON4AAA-again.cbr");
    std::ofstream(folder.path() / "logs" / "notes.txt") << "rules: see the website\n";
    const ProcessResult run = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Of the two copies of ON4AAA's log, the message expects ON4AAA.cbr to be the one left out.
    EXPECT_NE(run.err.find("ON4AAA.cbr: left out, a second log of the call that "
                           "ON4AAA-again.cbr already gave"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("notes.txt is neither an ADIF nor a Cabrillo log"), std::string::npos)
        << run.err;
    // The club results must equal those of the plain part: neither the second log nor the text
    // file changes them.
    EXPECT_EQ(bytesOf(folder.path() / "results" / "clubs.csv"), bytesOf(kGolden / "clubs.csv"));
}

// Dates that exist but lie centuries from the part: judged outside its hours, and no arithmetic
// on their times goes wrong.
TEST(AdjudicateRun, QsosDatedFarFromThePartAreOutsideHours) {
    TempFolder folder;
    fs::create_directory(folder.path() / "logs");
    const auto log = [&](const std::string& call, const std::string& worked,
                         const std::vector<std::string>& dates) {
        std::string text = "START-OF-LOG: 3.0\nCALLSIGN: " + call + "\n";
        int serial = 0;
        for (const std::string& date : dates) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "QSO:  3525 CW %s 0800 %-8s 599 %03d LGE %-8s 599 001 LGE\n",
                          date.c_str(), call.c_str(), ++serial, worked.c_str());
            text += line;
        }
        std::ofstream(folder.path() / "logs" / (call + ".log")) << text + "END-OF-LOG:\n";
    };
    // 9999-12-31 and 1900-01-01 are real dates but far outside the part's hours. Only the
    // 2024-03-03 QSO, which ON4BBB confirms, is good.
    log("ON4AAA", "ON4BBB", {"2024-03-03", "9999-12-31", "1900-01-01"});
    log("ON4BBB", "ON4AAA", {"2024-03-03"});
    const ProcessResult run = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(bytesOf(folder.path() / "results" / "verdicts.csv"),
              "entrant,line,call,verdict,correct\n"
              "ON4AAA,3,ON4BBB,good,\n"
              "ON4AAA,4,ON4BBB,outside-hours,\n"
              "ON4AAA,5,ON4BBB,outside-hours,\n"
              "ON4BBB,3,ON4AAA,good,\n");
}

// A log out of time order: the QSO worked later is the repeat, though it stands first in the file,
// and the checking report names the QSO it repeats.
TEST(AdjudicateRun, TheRepeatOfALogOutOfTimeOrderIsTheQsoWorkedLater) {
    TempFolder folder;
    fs::create_directory(folder.path() / "logs");
    std::ofstream(folder.path() / "logs" / "ON4AAA.log")
        << "START-OF-LOG: 3.0\nCALLSIGN: ON4AAA\nLOCATION: LGE\n"
           "QSO:  3525 CW 2024-03-03 0720 ON4AAA        599 003 LGE ON4BBB        599 002 BRC\n"
           "QSO:  3525 CW 2024-03-03 0712 ON4AAA        599 001 LGE ON4BBB        599 001 BRC\n"
           "QSO:  3525 CW 2024-03-03 0715 ON4AAA        599 002 LGE ON4CCC        599 001 ACC\n"
           "END-OF-LOG:\n";
    std::ofstream(folder.path() / "logs" / "ON4BBB.log")
        << "START-OF-LOG: 3.0\nCALLSIGN: ON4BBB\nLOCATION: BRC\n"
           "QSO:  3525 CW 2024-03-03 0712 ON4BBB        599 001 BRC ON4AAA        599 001 LGE\n"
           "QSO:  3525 CW 2024-03-03 0720 ON4BBB        599 002 BRC ON4AAA        599 003 LGE\n"
           "END-OF-LOG:\n";
    const ProcessResult run = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::vector<std::string>> rows =
        csvRows(folder.path() / "results" / "verdicts.csv");
    ASSERT_GE(rows.size(), 3U);
    EXPECT_EQ(rows[1][3], "dupe") << bytesOf(folder.path() / "results" / "verdicts.csv");
    EXPECT_EQ(rows[2][3], "good");
    EXPECT_NE(bytesOf(folder.path() / "results" / "reports" / "ON4AAA.txt")
                  .find("dupe            repeats the QSO on line 5"),
              std::string::npos)
        << bytesOf(folder.path() / "results" / "reports" / "ON4AAA.txt");
}

// Within one minute the seconds of an ADIF export decide: the QSO at 07:12:40 is the repeat of the
// one at 07:12:10 that follows it in the file, as the plug-in is handed them in that order.
TEST(AdjudicateRun, TheSecondsOfAnAdifExportDecideTheRepeat) {
    TempFolder folder;
    fs::create_directory(folder.path() / "logs");
    const auto record = [](const char* time, const char* serial) {
        // Each ADIF length must match its data. STX_STRING:7 and SRX_STRING:7 hold a 3-character
        // serial, a space and the 3-letter section, so serial must be exactly 3 characters.
        return std::string("<STATION_CALLSIGN:6>ON4AAA<CALL:6>ON4BBB<QSO_DATE:8>20240303") +
               "<TIME_ON:6>" + time + "<BAND:3>80m<MODE:2>CW<RST_SENT:3>599<RST_RCVD:3>599" +
               "<STX_STRING:7>" + serial + " LGE<SRX_STRING:7>" + serial + " BRC<EOR>\n";
    };
    // 07:12:40 stands first in the file and 07:12:10 second. rows[1] is therefore the later QSO
    // and rows[2] the earlier one.
    std::ofstream(folder.path() / "logs" / "on4aaa.adi")
        << "<ADIF_VER:5>3.1.0<EOH>\n" + record("071240", "002") + record("071210", "001");
    const ProcessResult run = runUbaspring({"adjudicate", "logs"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::vector<std::string>> rows =
        csvRows(folder.path() / "results" / "verdicts.csv");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1][3], "dupe") << bytesOf(folder.path() / "results" / "verdicts.csv");
    EXPECT_NE(rows[2][3], "dupe");
}

// A run killed while it replayed leaves its private contest folders in the scratch folder (the
// temporary folder when it is in memory); the next run removes those whose process has ended.
TEST(AdjudicateRun, RemovesThePrivateFoldersOfARunThatEnded) {
    std::string pattern = "/dev/shm/ubaspring-test-XXXXXX";
    if (!fs::is_directory("/dev/shm") || ::mkdtemp(pattern.data()) == nullptr) {
        GTEST_SKIP() << "no /dev/shm to write in";
    }
    const fs::path scratch = pattern;
    // A child that exits at once and is reaped gives the number of a process that has ended. The
    // folder named after it must go. Process 1 is always running, so the folder named after it
    // must stay.
    const pid_t ended = ::fork();
    if (ended == 0) {
        std::_Exit(0);
    }
    ::waitpid(ended, nullptr, 0);
    const fs::path endedRun = scratch / ("ubaspring-adjudicate-" + std::to_string(ended) + "-abc");
    const fs::path runningRun = scratch / "ubaspring-adjudicate-1-abc";
    for (const fs::path& left : {endedRun, runningRun}) {
        fs::create_directories(left / "replay-0" / "Plugins");
    }
    TempFolder folder;
    // env points TMPDIR at the scratch folder, so the run puts its own private folders there.
    const ProcessResult run = runProgram(
        {"env", "TMPDIR=" + scratch.string(), UBASPRING_PATH, "adjudicate", kPart.string()},
        folder.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(fs::exists(endedRun));
    EXPECT_TRUE(fs::exists(runningRun));
    // Only the folder of process 1 remains, so the run removed its own private folders as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
    fs::remove_all(scratch);
}

struct BadRun {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

TEST(AdjudicateRun, RefusesBadInputWithStatusTwoAndWritesNothing) {
    const std::vector<BadRun> cases = {
        {"no folder", {"adjudicate"}, "no folder of logs given"},
        {"missing folder", {"adjudicate", "missing"}, "missing is not a folder of logs"},
        {"empty folder", {"adjudicate", "empty"}, "no log found in empty"},
        {"tolerance",
         {"adjudicate", kPart.string(), "--tolerance", "five"},
         "--tolerance needs a whole number from 0 to 1440, not 'five'"},
        {"jobs", {"adjudicate", kPart.string(), "--jobs", "0"}, "--jobs needs a whole number"},
        {"score's option", {"adjudicate", kPart.string(), "--dir", "x"}, "unknown option '--dir'"},
        {"results on a file",
         {"adjudicate", kPart.string(), "--out", "file"},
         "file is a file, no folder for the results"},
        {"plug-in",
         {"adjudicate", kPart.string(), "--plugin", "nothing.so"},
         "cannot load the plug-in"},
        {"empty results path",
         {"adjudicate", kPart.string(), "--out", ""},
         "--out needs a path, not an empty text"},
        {"empty country file path",
         {"adjudicate", kPart.string(), "--cty", ""},
         "--cty needs a path, not an empty text"},
    };
    // Each case runs in a fresh folder holding an empty folder "empty" and a plain file "file",
    // which the "empty folder" and "results on a file" cases use. Every case must exit with status
    // 2, print its message, and leave no results folder.
    for (const BadRun& bad : cases) {
        TempFolder folder;
        fs::create_directory(folder.path() / "empty");
        std::ofstream(folder.path() / "file") << "x";
        const ProcessResult run = runUbaspring(bad.args, folder.path());
        EXPECT_EQ(run.exitStatus, 2) << bad.name << ": " << run.err;
        EXPECT_NE(run.err.find(bad.message), std::string::npos) << bad.name << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder.path() / "results")) << bad.name;
    }
}

} // namespace
} // namespace ubaspring::test
