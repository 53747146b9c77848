// Whole runs of `ubaspring score` about the file an operator sends: the own section settled from
// the log before anything is written, a header that another station's run left, calls in
// capitals, what to look at before the file goes out, a header closed without OK, the log in the
// order it was worked, and what the run tells at its end.
#include "host/file_bytes.h"
#include "tests/host/ubaspring_process.h"
#include "tests/support/pty_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;
using stats::test::PtySession;

const std::string kExamples = UBASPRING_EXAMPLES_DIR;
const std::string kFixtures = UBASPRING_FIXTURES_DIR;
const std::string kCountryFile = std::string(UBASPRING_CORPUS_DIR) + "/cty.dat";
const std::string kForeignLog = kExamples + "/dl2hbx-80m-cw.adi";
// A Belgian station's log whose sent exchanges carry LGE.
const std::string kSendsLge = kFixtures + "/on4-exchanges.adi";

std::string bytesOf(const fs::path& path) {
    return readFileBytes(path).bytes.value_or("");
}

std::string golden(const std::string& name) {
    return bytesOf(fs::path(UBASPRING_GOLDEN_DIR) / name);
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> scoreArgs(const std::string& log, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"score", log, "--cty", kCountryFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// What the run tells: `score` says on standard error, the plug-in's message included.
bool tells(const ProcessResult& run, const std::string& text) {
    return run.err.find(text) != std::string::npos;
}

// One ADIF record of a foreign station's 80m CW log.
std::string record(const std::string& call, const std::string& date, const std::string& time,
                   const std::string& band = "80m", const std::string& serial = "001") {
    return "<CALL:" + std::to_string(call.size()) + ">" + call + " <QSO_DATE:8>" + date +
           " <TIME_ON:4>" + time + " <BAND:" + std::to_string(band.size()) + ">" + band +
           " <MODE:2>CW <STX_STRING:3>" + serial +
           " <SRX_STRING:7>014 LGE <STATION_CALLSIGN:6>DL7ABC <EOR>\n";
}

struct SectionCase {
    const char* name;
    std::string log;
    const char* stored; // Province in the settings file; none when null
    std::vector<std::string> options;
    std::string message;
};

void PrintTo(const SectionCase& c, std::ostream* out) {
    *out << c.name;
}

class WrongOwnSection : public ::testing::TestWithParam<SectionCase> {};

// A section that would go out wrong in every sent exchange and in LOCATION stops the run before
// anything is written, naming both values and the option that settles it.
TEST_P(WrongOwnSection, StopsBeforeAnythingIsWritten) {
    const TempFolder folder;
    const fs::path settings = folder.path() / "Plugins" / "UBA_Spring.ini";
    if (GetParam().stored != nullptr) {
        writeFile(settings, std::string("[Settings]\r\nProvince=") + GetParam().stored + "\r\n");
    }
    const std::string before = bytesOf(settings);
    std::vector<std::string> extra = {"--cabrillo", "--yes"};
    extra.insert(extra.end(), GetParam().options.begin(), GetParam().options.end());
    const ProcessResult run = runUbaspring(scoreArgs(GetParam().log, extra), folder.path());
    EXPECT_EQ(run.exitStatus, 2);
    // The last line; the log's own problems come before it, as it is read.
    const std::string line = "ubaspring: " + GetParam().message + "\n";
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), line.size())), line)
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(folder.path() / "err.txt"));
    EXPECT_FALSE(fs::exists(folder.path() / "ON4BJR.cbr"));
    EXPECT_EQ(bytesOf(settings), before);
}

INSTANTIATE_TEST_SUITE_P(
    BelgianStation, WrongOwnSection,
    ::testing::Values(
        SectionCase{"GivenDiffersFromTheLog",
                    kSendsLge,
                    nullptr,
                    {"--section", "GNT"},
                    "--section GNT differs from LGE, the section the log's sent exchanges carry "
                    "(2 QSOs): give --section LGE, or leave --section out"},
        SectionCase{"StoredIsNoSection",
                    kSendsLge,
                    "leg",
                    {},
                    "the own UBA section stored in Plugins/UBA_Spring.ini, leg, is not a UBA "
                    "section; LGE, the section the log's sent exchanges carry (2 QSOs): give "
                    "--section LGE"},
        SectionCase{"StoredDiffersFromTheLog",
                    kSendsLge,
                    "GNT",
                    {},
                    "the own UBA section stored in Plugins/UBA_Spring.ini, GNT, differs from LGE, "
                    "the section the log's sent exchanges carry (2 QSOs): give --section LGE"},
        SectionCase{"StoredIsNoSectionAndTheLogSendsNone",
                    kExamples + "/on4bjr-ssb.adi",
                    "leg",
                    {},
                    "the own UBA section stored in Plugins/UBA_Spring.ini, leg, is not a UBA "
                    "section (did you mean LGE?): give --section SEC to store the right one"}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

TEST(OwnSection, SetupNamesAStoredSectionThatIsNone) {
    const TempFolder folder;
    writeFile(folder.path() / "Plugins" / "UBA_Spring.ini", "[Settings]\r\nProvince=leg\r\n");
    const std::string dir = folder.path().string();
    // The form as a terminal without cursor addressing asks it, closed without OK (Ctrl-D): what
    // is stored is named all the same.
    PtySession session([&dir] {
        ::execl(UBASPRING_PATH, UBASPRING_PATH, "setup", "--dir", dir.c_str(),
                static_cast<char*>(nullptr));
        return 127;
    });
    ASSERT_TRUE(session.waitFor("Input mode")) << session.screen();
    session.type("\x04");
    EXPECT_TRUE(session.waitFor("ubaspring: the own UBA section leg stored in " + dir +
                                "/Plugins/UBA_Spring.ini is not a UBA section (did you mean LGE?)"))
        << session.screen();
    EXPECT_EQ(session.exitCode(), 0);
}

TEST(CabrilloHeader, OperatorsOfAnotherStationAreReplacedByThisLogsCall) {
    const TempFolder folder;
    const auto cabrilloFor = [&folder](const std::string& call) {
        return bytesOf(folder.path() / (call == "DL7ABC/P" ? "DL7ABC_P.cbr" : call + ".cbr"));
    };
    const auto scoreAs = [&folder](const std::string& call, std::vector<std::string> extra = {}) {
        std::vector<std::string> options = {"--call", call,         "--prefix",
                                            "DL",     "--cabrillo", "--yes"};
        options.insert(options.end(), extra.begin(), extra.end());
        return runUbaspring(scoreArgs(kForeignLog, options), folder.path());
    };
    ASSERT_EQ(scoreAs("DL7ABC/P").exitStatus, 0);
    EXPECT_NE(cabrilloFor("DL7ABC/P").find("\r\nOPERATORS: DL7ABC/P\r\n"), std::string::npos);

    const ProcessResult next = scoreAs("DL2HBX");
    ASSERT_EQ(next.exitStatus, 0) << next.err;
    EXPECT_NE(cabrilloFor("DL2HBX").find("\r\nOPERATORS: DL2HBX\r\n"), std::string::npos);
    EXPECT_TRUE(tells(next, "ubaspring: OPERATORS DL7ABC/P, stored by a run for another station, "
                            "replaced by DL2HBX (--operators sets it)\n"))
        << next.err;

    // A team of operators is this station's own choice, and stays.
    ASSERT_EQ(scoreAs("DL2HBX", {"--operators", "DL2HBX DL1ABC"}).exitStatus, 0);
    const ProcessResult team = scoreAs("DL2HBX");
    EXPECT_NE(cabrilloFor("DL2HBX").find("\r\nOPERATORS: DL2HBX DL1ABC\r\n"), std::string::npos);
    EXPECT_FALSE(tells(team, "OPERATORS")) << team.err;
}

TEST(Calls, ReachThePluginInCapitals) {
    const TempFolder folder;
    writeFile(folder.path() / "log.adi", record("ON4ABC", "20250309", "0701") +
                                             record("on4abc", "20250309", "0702", "80m", "002"));
    const ProcessResult run = runUbaspring(
        scoreArgs("log.adi", {"--call", "dl7abc", "--cabrillo", "--yes"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(bytesOf(folder.path() / "err.txt").find("  ON4ABC    014 LGE   DUPE !!!"),
              std::string::npos);
    const std::string cabrillo = bytesOf(folder.path() / "DL7ABC.cbr");
    EXPECT_NE(cabrillo.find("\r\nCALLSIGN: DL7ABC\r\n"), std::string::npos) << cabrillo;
    EXPECT_FALSE(fs::exists(folder.path() / "dl7abc.cbr"));
}

TEST(BeforeSending, WarningsNameTheQsosAndComeBeforeTheFile) {
    const TempFolder folder;
    writeFile(folder.path() / "log.adi",
              record("ON4AAA", "20250309", "0658") + record("ON4AAB", "20250309", "0705") +
                  record("ON4AAC", "20250309", "1102") +
                  record("ON4AAD", "20250316", "0710", "2m") +
                  record("ON4AAE", "20250309", "1200", "40m")); // not stored: no warning
    const ProcessResult run =
        runUbaspring(scoreArgs("log.adi", {"--cabrillo", "--yes", "--category-band", "80M",
                                           "--category-power", "MEDIUM", "--location", "XYZ"}),
                     folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> warnings = {
        "ubaspring: before sending: 2 QSOs outside the contest's 7:00 to 11:00 UTC: 2025-03-09 "
        "0658 ON4AAA, 2025-03-09 1102 ON4AAC\n",
        "ubaspring: before sending: QSOs on 2 dates, where the contest has one: 2025-03-09 (3 "
        "QSOs), 2025-03-16 (1 QSO)\n",
        "ubaspring: before sending: CATEGORY-BAND 80M does not match the bands the log counts on: "
        "80m, 2m (ALL BANDS)\n",
        "ubaspring: before sending: CATEGORY-POWER MEDIUM is not one of the form's HIGH, LOW, "
        "QRP\n",
        "ubaspring: before sending: LOCATION XYZ is neither a UBA section nor DX\n"};
    const std::size_t file = run.err.find("Output: File produced: DL7ABC.cbr");
    for (const std::string& warning : warnings) {
        EXPECT_LT(run.err.find(warning), file) << warning << run.err;
    }
    EXPECT_TRUE(fs::exists(folder.path() / "DL7ABC.cbr"));

    // The sample log holds nothing to warn about.
    const ProcessResult clean =
        runUbaspring(scoreArgs(kForeignLog, {"--cabrillo", "--yes"}), folder.path());
    EXPECT_FALSE(tells(clean, "before sending")) << clean.err;
}

TEST(CabrilloHeader, ClosedWithoutOkWritesNoFileAndExitsOne) {
    const TempFolder folder;
    // Nobody can answer the form without a terminal: it counts as closed without OK.
    const ProcessResult run = runUbaspring(scoreArgs(kForeignLog, {"--cabrillo"}), folder.path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "err.txt"), golden("dl2hbx-err.txt"));
    EXPECT_FALSE(fs::exists(folder.path() / "DL2HBX.cbr"));
    EXPECT_TRUE(tells(run, "ubaspring: the Cabrillo header was closed without OK: no Cabrillo "
                           "file is written\n"))
        << run.err;
    EXPECT_FALSE(tells(run, "File produced")) << run.err;
    EXPECT_TRUE(tells(run, "ubaspring: file written: err.txt\n")) << run.err;
}

// The records of an ADIF file after its header, each ending in <EOR> and a line break.
std::vector<std::string> recordsOf(const std::string& adif, std::string& header) {
    const std::size_t body = adif.find("<EOH>") + 5;
    header = adif.substr(0, body) + "\n";
    std::vector<std::string> records;
    for (std::size_t at = body, end; (end = adif.find("<EOR>", at)) != std::string::npos;
         at = end + 5) {
        const std::size_t start = adif.find('<', at);
        records.push_back(adif.substr(start, end + 5 - start) + "\n");
    }
    return records;
}

struct OrderCase {
    const char* name;
    // The sample log's records, in the order a logger exported them.
    std::vector<std::string> (*reorder)(std::vector<std::string>);
    std::string told;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class LogOrder : public ::testing::TestWithParam<OrderCase> {};

// The plug-in takes the QSOs as they were worked; the duplicates it finds depend on that order.
TEST_P(LogOrder, ScoresAndReportsLikeTheLogInTimeOrder) {
    const TempFolder folder;
    std::string header;
    const std::vector<std::string> records = recordsOf(bytesOf(kForeignLog), header);
    ASSERT_EQ(records.size(), 32u);
    std::string log = header;
    for (const std::string& r : GetParam().reorder(records)) {
        log += r;
    }
    writeFile(folder.path() / "log.adi", log);
    const ProcessResult run = runUbaspring(
        scoreArgs("log.adi", {"--cabrillo", "--yes", "--cty", UBASPRING_FIXTURES_DIR "/cty.dat"}),
        folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "err.txt"), golden("dl2hbx-err.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "DL2HBX.cbr"), golden("DL2HBX.cbr"));
    EXPECT_TRUE(tells(run, "ubaspring: log.adi is not in time order: " + GetParam().told +
                               " QSOs moved, so that the plug-in takes them in the order they "
                               "were worked\n"))
        << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Exports, LogOrder,
    ::testing::Values(OrderCase{"NewestFirst",
                                [](std::vector<std::string> records) {
                                    std::reverse(records.begin(), records.end());
                                    return records;
                                },
                                "31 of 32"},
                      OrderCase{"ImportedQsosAppended",
                                [](std::vector<std::string> records) {
                                    std::rotate(records.begin(), records.begin() + 5,
                                                records.end());
                                    return records;
                                },
                                "5 of 32"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(LogOrder, ALogInTimeOrderSaysNothingOfIt) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring(scoreArgs(kForeignLog), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_FALSE(tells(run, "time order")) << run.err;
}

// Many findings (the 39 repeats of a call write one line for every earlier QSO of it): counted
// per kind, the first few of each shown, all of them in err.txt; the score stays the last thing
// on the screen, then one line names the files written.
TEST(RunSummary, ManyFindingsDoNotFloodTheScreen) {
    const TempFolder folder;
    std::string log;
    for (int i = 0; i < 40; ++i) {
        log +=
            record("ON4AAA", "20250309", "07" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    writeFile(folder.path() / "log.adi", log);
    const ProcessResult run =
        runUbaspring(scoreArgs("log.adi", {"--cabrillo", "--yes", "--dir", "out"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(tells(run, "ubaspring: out/err.txt: 780 findings\n  Duplicate: 780\n    QSO: "))
        << run.err;
    EXPECT_TRUE(tells(run, "    ... 777 more in out/err.txt\n")) << run.err;
    std::size_t shown = 0;
    for (std::size_t at = 0; (at = run.err.find("DUPE !!!", at)) != std::string::npos; ++at) {
        ++shown;
    }
    EXPECT_EQ(shown, 3u) << run.err;
    EXPECT_TRUE(tells(run, "Output: File produced: out/DL7ABC.cbr\n"));
    const std::string last = "ubaspring: files written: out/err.txt, out/DL7ABC.cbr\n";
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), last.size())), last);

    // Standard output and standard error in one pipe: the result ends on a line of its own.
    const ProcessResult piped = runProgram(
        {"sh", "-c", "'" UBASPRING_PATH "' score log.adi --cty '" + kCountryFile + "' 2>&1"},
        folder.path());
    EXPECT_NE(piped.out.find("version 1.0.0\r\nubaspring: file written: err.txt\n"),
              std::string::npos)
        << piped.out;
}

// On a terminal the result's lines end as the terminal's do, and the prompt that follows starts
// on a line of its own.
TEST(RunSummary, OnATerminalTheResultEndsItsLines) {
    const TempFolder folder;
    const std::string out = (folder.path() / "out").string();
    PtySession session([&out] {
        ::execl(UBASPRING_PATH, UBASPRING_PATH, "score", kForeignLog.c_str(), "--cty",
                kCountryFile.c_str(), "--dir", out.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    ASSERT_TRUE(session.waitFor("file written: ")) << session.screen();
    EXPECT_EQ(session.exitCode(), 0);
    const std::string& screen = session.screen();
    // The terminal turns each line end into CR LF; a CR LF of the result would show as CR CR LF.
    EXPECT_NE(screen.find("Score: 78*19 = 1482\r\n\r\nUBA Spring Contest scoring plug-in, "
                          "version 1.0.0\r\nubaspring: file"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("\r\r\n"), std::string::npos) << screen;
}

} // namespace
} // namespace ubaspring::test
