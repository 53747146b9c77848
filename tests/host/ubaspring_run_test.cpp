// Whole runs of the built ubaspring on the bundled sample logs, against golden files, and its
// answers to bad command lines and bad input.
#include "host/file_bytes.h"
#include "tests/host/ubaspring_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

const std::string kExamples = UBASPRING_EXAMPLES_DIR;
// This relies on adjacent string literals being joined, so the macro must expand to a string
// literal. It is the fixtures' own country file, not the corpus one below.
const std::string kCountryFile = UBASPRING_FIXTURES_DIR "/cty.dat";
const std::string kFixtures = UBASPRING_FIXTURES_DIR;
const std::string kCorpus = UBASPRING_CORPUS_DIR;
// The real country files, cty.csv beside cty.dat.
const std::string kRealCountryFile = kCorpus + "/cty.dat";

// An unreadable file counts as a test failure, with its path and reason. The helper still returns
// an empty string, so the comparison that follows fails visibly instead of crashing.
std::string bytesOf(const fs::path& path) {
    const FileBytes file = readFileBytes(path);
    EXPECT_TRUE(file.bytes.has_value()) << path << ": " << file.error;
    return file.bytes.value_or("");
}

// Golden files hold the exact expected bytes of an output, line endings included.
std::string golden(const std::string& name) {
    return bytesOf(fs::path(UBASPRING_GOLDEN_DIR) / name);
}

// Builds a score command for a sample log with the fixture country file. Extra options are
// appended in the order given.
std::vector<std::string> scoreArgs(const std::string& log, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"score", kExamples + "/" + log, "--cty", kCountryFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Binary mode writes the bytes unchanged, line endings included. The temporary stream flushes and
// closes at the end of the statement.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts newline characters. One message ending in a newline gives 1, while text without a final
// newline gives one less than its visible lines.
std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The first run scores without --cabrillo. It prints the result, writes findings to err.txt,
// creates Plugins, and writes no Cabrillo file.
TEST(SampleLogs, ForeignStationScoredThenCabrilloFile) {
    const TempFolder folder;
    const ProcessResult first = runUbaspring(scoreArgs("dl2hbx-80m-cw.adi"), folder.path());
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_EQ(first.out, golden("dl2hbx-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "err.txt"), golden("dl2hbx-err.txt"));
    EXPECT_NE(first.err.find("created ./Plugins"), std::string::npos) << first.err;
    // The three counts must add up: 29 stored plus 3 rejected makes the 32 read.
    EXPECT_NE(first.err.find("32 QSOs read, 29 stored, 3 rejected"), std::string::npos);
    EXPECT_NE(first.err.find("err.txt: 7 findings"), std::string::npos);
    EXPECT_NE(first.err.find("ON4GVT  599  041 GNT   NO CONTEST BAND !!!"), std::string::npos);
    // The Cabrillo file is only written when --cabrillo is asked for.
    EXPECT_FALSE(fs::exists(folder.path() / "DL2HBX.cbr"));

    // In a fresh folder the Cabrillo file still carries the log's mode (CW) in its header and
    // reports, and the same run in a folder that scored the log before gives the same file.
    const TempFolder fresh;
    // Both places are compared with the same golden files. Any effect of the settings or err.txt
    // left in the used folder would show as a mismatch.
    for (const fs::path& place : {fresh.path(), folder.path()}) {
        const ProcessResult second =
            runUbaspring(scoreArgs("dl2hbx-80m-cw.adi", {"--cabrillo", "--yes"}), place);
        ASSERT_EQ(second.exitStatus, 0) << second.err;
        EXPECT_EQ(second.out, golden("dl2hbx-result.txt"));
        EXPECT_EQ(bytesOf(place / "DL2HBX.cbr"), golden("DL2HBX.cbr"));
        EXPECT_NE(second.err.find("File produced: DL2HBX.cbr"), std::string::npos) << second.err;
    }
}

// Settings copied into contest/Plugins supply the own station's section. --dir makes the program
// work in that subfolder, so its files land there.
TEST(SampleLogs, BelgianStationWithItsSectionFromTheSettings) {
    const TempFolder folder;
    fs::create_directories(folder.path() / "contest" / "Plugins");
    fs::copy_file(UBASPRING_FIXTURES_DIR "/belgian-settings.ini",
                  folder.path() / "contest" / "Plugins" / "UBA_Spring.ini");
    const ProcessResult run = runUbaspring(
        scoreArgs("on4bjr-ssb.adi", {"--cabrillo", "--yes", "--dir", "contest"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, golden("on4bjr-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "contest" / "err.txt"), golden("on4bjr-err.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "contest" / "ON4BJR.cbr"), golden("ON4BJR.cbr"));
    // An err.txt in the working folder itself would mean --dir was ignored for it.
    EXPECT_FALSE(fs::exists(folder.path() / "err.txt"));
}

TEST(SampleLogs, OwnCallAndPrefixFromTheCommandLine) {
    const TempFolder folder;
    // Scored as a Belgian station: the table counts DXCC prefixes instead of sections.
    const ProcessResult run = runUbaspring(
        scoreArgs("dl2hbx-80m-cw.adi", {"--call", "ON4BJR", "--prefix", "ON"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The table header names a DXCC column, where a foreign station's table counts sections. The
    // line ends in CRLF.
    EXPECT_NE(run.out.find("\tQSOs\tPoints\tDXCC\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("(own call ON4BJR, prefix ON)"), std::string::npos) << run.err;
}

// One check question: a test name, the arguments that go right after check, and the whole expected
// standard output.
struct CheckCase {
    const char* name;
    std::vector<std::string> args;
    std::string answer;
};

// gtest uses this overload to print a failing parameter, so a failure shows the case name instead
// of the struct's bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CallCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CallCheck, AnswersInWordsAndCode) {
    const TempFolder folder;
    std::vector<std::string> args = {"check"};
    // The case's arguments come right after check, followed by the log and the country file. This
    // shows that check takes the call before the log.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    args.insert(args.end(), {kExamples + "/dl2hbx-80m-cw.adi", "--cty", kCountryFile});
    const ProcessResult run = runUbaspring(args, folder.path());
    // Every answer, a duplicate included, exits with 0. The verdict is only in the text.
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().answer);
}

// The answer leads with what holds as score counts the QSO, then gives the plug-in's own call
// check, which ignores the mode and answers 4 for a station that is not Belgian.
INSTANTIATE_TEST_SUITE_P(
    ForeignLog, CallCheck,
    ::testing::Values(
        CheckCase{"Duplicate",
                  {"ON4LGV", "--band", "80m"},
                  "duplicate: ON4LGV on 80m in CW (prefix ON); the plug-in's call check answers "
                  "duplicate (0)\n"},
        CheckCase{"CallAndBandInAnyLetterCase",
                  {"on4lgv", "--band", "80M"},
                  "duplicate: ON4LGV on 80m in CW (prefix ON); the plug-in's call check answers "
                  "duplicate (0)\n"},
        CheckCase{"AnotherModeIsNoDuplicate",
                  {"ON4LGV", "--band", "80m", "--mode", "ssb", "--exchange", "001 LGE"},
                  "no new multiplier: ON4LGV on 80m in SSB (prefix ON, exchange 001 LGE); the "
                  "plug-in's call check answers duplicate (0)\n"},
        CheckCase{"SectionWorked",
                  {"ON4AAA", "--band", "80m", "--exchange", "001 LGE"},
                  "no new multiplier: ON4AAA on 80m in CW (prefix ON, exchange 001 LGE); the "
                  "plug-in's call check answers no new multiplier (1)\n"},
        CheckCase{"NewSection",
                  {"ON4AAA", "--band", "80m", "--exchange", "001 ZTM"},
                  "new multiplier: ON4AAA on 80m in CW (prefix ON, exchange 001 ZTM); the "
                  "plug-in's call check answers new multiplier (2)\n"},
        CheckCase{"NotASection",
                  {"ON4AAA", "--band", "80m", "--exchange", "001 XYZ"},
                  "no new multiplier: ON4AAA on 80m in CW (prefix ON, exchange 001 XYZ); the "
                  "section XYZ is not acceptable, so it brings none; the plug-in's call check "
                  "answers no new multiplier (1)\n"},
        CheckCase{"NotBelgianCountsWithoutMultiplier",
                  {"PA3XYZ", "--band", "80m"},
                  "no new multiplier: PA3XYZ on 80m in CW (prefix PA); the plug-in's call check "
                  "answers not valid here (4)\n"},
        CheckCase{"PrefixGiven",
                  {"PA3XYZ", "--band", "80m", "--prefix", "on", "--exchange", "7AAA"},
                  "new multiplier: PA3XYZ on 80m in CW (prefix ON, exchange 7AAA); the plug-in's "
                  "call check answers new multiplier (2)\n"},
        CheckCase{"NotAContestBand",
                  {"ON4AAA", "--band", "40m", "--exchange", "001 ZTM"},
                  "not counted: ON4AAA on 40m in CW (prefix ON, exchange 001 ZTM); 40m is not a "
                  "contest band (80m, 6m, 2m); the plug-in's call check answers new multiplier "
                  "(2)\n"},
        CheckCase{"NoSectionGiven",
                  {"ON4AAA", "--band", "80m"},
                  "cannot tell: ON4AAA on 80m in CW (prefix ON); no UBA section given (--exchange "
                  "\"NR SEC\"), and a Belgian station's section is the multiplier; it is no "
                  "duplicate; the plug-in's call check answers no new multiplier (1)\n"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Here the log comes before the call, and the call is in lower case. The program must still tell
// which is which, and the answer shows the call in upper case.
TEST(CallCheckOfALog, TakesTheLogWhereTheCallShouldBe) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring({"check", kExamples + "/dl2hbx-80m-cw.adi", "ot3rbx",
                                            "--band", "80m", "--cty", kCountryFile},
                                           folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // rfind with position 0 can only match at the start, so this is a starts-with test.
    EXPECT_EQ(run.out.rfind("duplicate: OT3RBX on 80m in CW (prefix ON);", 0), 0u) << run.out;
    // The question leaves the contest folder as it was.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// One command line that must be refused. message only needs to be part of the single error line,
// not all of it.
struct BadInputCase {
    const char* name;
    std::vector<std::string> args;
    std::string message; // part of the one line on standard error
};

void PrintTo(const BadInputCase& c, std::ostream* out) {
    *out << c.name;
}

class BadInput : public ::testing::TestWithParam<BadInputCase> {};

// Every case gets the same crafted files, so any case can name any of them. A refused run must
// leave exactly these eight files behind.
TEST_P(BadInput, OneLineExitStatusTwoAndNothingWritten) {
    const TempFolder folder;
    writeFile(folder.path() / "empty.adi", "");
    // Has a START-OF-LOG line but no CALLSIGN line, and one short QSO line.
    writeFile(folder.path() / "log.cbr", "START-OF-LOG: 3.0\nQSO: 3535 CW 2025-03-09 0701\n");
    writeFile(folder.path() / "log.txt", "A letter, not a log.\n");
    // Has no STATION_CALLSIGN, so it names no own call. call.adi below does name one.
    writeFile(folder.path() / "nocall.adi", "<CALL:6>ON4LGV<BAND:3>80m<EOR>\n");
    writeFile(folder.path() / "call.adi",
              "<CALL:6>ON4LGV<BAND:3>80m<STATION_CALLSIGN:6>DL2HBX<EOR>\n");
    // A cty.dat in the working folder that is not a country file. A case passing --cty cty.dat
    // reads this one.
    writeFile(folder.path() / "cty.dat", "not a country file\n");
    // Two QSOs folded into one record: no <EOR>, and not one QSO per line.
    writeFile(folder.path() / "folded.adi",
              "<CALL:6>ON4LGV <STATION_CALLSIGN:6>DL2HBX <CALL:6>ON7DWK\n<QSO_DATE:8>20250309\n");
    // The worked call's column holds no call on line 3, nor does a column next to it.
    writeFile(folder.path() / "mixed.cbr",
              "START-OF-LOG: 3.0\nCALLSIGN: DL2HBX\n"
              "QSO: 3535 CW 2025-03-09 0701 DL2HBX 599 001 ON4LGV 599 014 LGE\n"
              "QSO: 3535 CW 2025-03-09 0702 DL2HBX 599 002 599 015 LGE\n");
    // Exit status 2 marks input the program refuses. The test further down expects 1 for a
    // Cabrillo file that could not be produced.
    const ProcessResult run = runUbaspring(GetParam().args, folder.path());
    EXPECT_EQ(run.exitStatus, 2);
    // Exactly one newline on standard error means exactly one message line.
    EXPECT_EQ(lineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Listing the folder after the run catches anything the program made, such as err.txt or a
    // Plugins folder, even when the run failed.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no set order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"call.adi", "cty.dat", "empty.adi", "folded.adi",
                                              "log.cbr", "log.txt", "mixed.cbr", "nocall.adi"}));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadInput,
    ::testing::Values(
        BadInputCase{
            "NoCommand", {}, "no command given: score, report, check, setup or adjudicate"},
        BadInputCase{"UnknownCommand", {"scores", "log.adi"}, "unknown command 'scores'"},
        BadInputCase{"UnknownCommandNearOne",
                     {"scroe", "log.adi"},
                     "unknown command 'scroe' (did you mean score?)"},
        BadInputCase{"UnknownOption",
                     {"score", "log.adi", "--cabrilo"},
                     "unknown option '--cabrilo' (did you mean --cabrillo?)"},
        BadInputCase{"OptionOfAnotherCommand",
                     {"check", "ON4LGV", "log.adi", "--cabrillo"},
                     "unknown option '--cabrillo' (see"},
        BadInputCase{"MissingOptionValue", {"score", "log.adi", "--call"}, "--call needs a value"},
        BadInputCase{"MissingBand", {"check", "ON4LGV", "log.adi"}, "no band"},
        BadInputCase{"MissingLog", {"score"}, "no log file"},
        BadInputCase{"YesWithoutCabrillo", {"score", "log.adi", "--yes"}, "--yes only goes with"},
        BadInputCase{"UnknownRules",
                     {"score", "log.adi", "--rules", "2025"},
                     "--rules takes 2024 or classic, not '2025'"},
        BadInputCase{"UnreadableFile", {"score", "missing.adi"}, "cannot read missing.adi"},
        BadInputCase{"EmptyFile", {"score", "empty.adi"}, "empty.adi is empty"},
        BadInputCase{"NeitherAdifNorCabrillo",
                     {"score", "log.txt"},
                     "log.txt is neither an ADIF nor a Cabrillo log"},
        BadInputCase{"CabrilloWithoutCallsign", {"score", "log.cbr"}, "names no own callsign"},
        BadInputCase{"AdifQsosFoldedIntoOneRecord",
                     {"score", "folded.adi"},
                     "folded.adi has no <EOR>, and its QSOs do not stand one per line"},
        BadInputCase{"CabrilloWithoutOneLayout",
                     {"score", "mixed.cbr"},
                     "mixed.cbr:4: word 8 \"599\", where the other QSO lines have the worked call "
                     "after a sent exchange of 2 words, is no call"},
        BadInputCase{"HeaderOptionWithoutCabrillo",
                     {"score", "log.cbr", "--name", "Jan"},
                     "header options only go with --cabrillo"},
        BadInputCase{"SectionOfAForeignStation",
                     {"score", kExamples + "/dl2hbx-80m-cw.adi", "--section", "LGE", "--cty",
                      UBASPRING_CORPUS_DIR "/cty.dat"},
                     "--section is for a Belgian own station"},
        BadInputCase{"NotASection",
                     {"score", kExamples + "/on4bjr-ssb.adi", "--section", "XYZ", "--cty",
                      UBASPRING_CORPUS_DIR "/cty.dat"},
                     "--section XYZ is not a UBA section; the codes are listed by ubaspring score "
                     "--help"},
        BadInputCase{"MistypedSection",
                     {"score", kExamples + "/on4bjr-ssb.adi", "--section", "leg", "--cty",
                      UBASPRING_CORPUS_DIR "/cty.dat"},
                     "--section LEG is not a UBA section (did you mean LGE?)"},
        BadInputCase{"MissingPlugin",
                     {"score", kExamples + "/dl2hbx-80m-cw.adi", "--plugin", "nowhere/Stats.so",
                      "--cty", UBASPRING_CORPUS_DIR "/cty.dat"},
                     "cannot load the plug-in"},
        BadInputCase{"MissingHeaderFile",
                     {"score", kExamples + "/dl2hbx-80m-cw.adi", "--cabrillo", "--yes", "--header",
                      "none.cbr", "--cty", UBASPRING_CORPUS_DIR "/cty.dat"},
                     "cannot read the header file none.cbr"},
        BadInputCase{
            "NotACountryFile", {"score", "call.adi", "--cty", "cty.dat"}, "not a country file"},
        // Colons and semicolons, but no entity: a README once changed the score.
        BadInputCase{"TextWithTheCountryFilesPunctuation",
                     {"score", "call.adi", "--cty", UBASPRING_PROJECT_DIR "/README.md"},
                     "README.md is not a country file"},
        BadInputCase{"LogWhereTheCallShouldBe",
                     {"check", "log.txt", "--band", "80m"},
                     "no callsign to check (log.txt is no callsign)"},
        BadInputCase{"NoOwnCallInLog",
                     {"check", "ON4AAA", "--band", "80m", "nocall.adi", "--prefix", "ON", "--cty",
                      UBASPRING_CORPUS_DIR "/cty.dat"},
                     "names no own callsign"},
        BadInputCase{"MissingCountryFile",
                     {"score", "call.adi", "--cty", "none.dat"},
                     "cannot read the country file none.dat"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) {
        // Test names come from the case names. gtest needs each one to be unique and made only of
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

// Each command's help must start with its usage line and name one of its own options. No help run
// may write into the folder.
TEST(Help, EachCommandDescribesItsOptions) {
    const TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"score", "--cabrillo"}, {"report", "--out"}, {"check", "--exchange"}, {"setup", "--dir"}};
    for (const auto& [command, option] : cases) {
        const ProcessResult run = runUbaspring({command, "--help"}, folder.path());
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.out.rfind("usage: ubaspring " + command, 0), 0u) << run.out;
        EXPECT_NE(run.out.find(option), std::string::npos) << command;
    }
    const ProcessResult overview = runUbaspring({"--help"}, folder.path());
    EXPECT_EQ(overview.exitStatus, 0);
    for (const char* command : {"ubaspring score", "ubaspring report", "ubaspring check",
                                "ubaspring setup", "ubaspring --version"}) {
        // The general help must mention every command and the --version form.
        EXPECT_NE(overview.out.find(command), std::string::npos) << command;
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Both score and setup print the section codes. The list is checked at its first codes and at the
// end of a later line.
TEST(Help, ListsTheSectionCodesAndTheVersion) {
    const TempFolder folder;
    for (const char* command : {"score", "setup"}) {
        const ProcessResult run = runUbaspring({command, "--help"}, folder.path());
        EXPECT_NE(run.out.find("UBA sections (--section, what a Belgian station sends):\n  AAA ACC "
                               "ALT ARA"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(" ZTM RK SE\n"), std::string::npos) << run.out;
    }
    const ProcessResult version = runUbaspring({"--version"}, folder.path());
    EXPECT_EQ(version.exitStatus, 0);
    // The version line is compared in full, newline included.
    EXPECT_EQ(version.out, "ubaspring 1.0.0\n");
}

// Real logs of other programs (tests/host/corpus, SOURCES there).

TEST(Corpus, CabrilloLogScoresAsTheSameQsosGivenAsAdif) {
    // Separate folders keep each run's err.txt apart, so the two can be compared byte for byte.
    const TempFolder cabrillo;
    const TempFolder adif;
    const ProcessResult fromCabrillo =
        runUbaspring({"score", kCorpus + "/I44Z.log", "--cty", kRealCountryFile}, cabrillo.path());
    const ProcessResult fromAdif =
        runUbaspring({"score", kFixtures + "/i44z.adi", "--cty", kRealCountryFile}, adif.path());
    ASSERT_EQ(fromCabrillo.exitStatus, 0) << fromCabrillo.err;
    ASSERT_EQ(fromAdif.exitStatus, 0) << fromAdif.err;
    // Equal results on stdout mean the Cabrillo reader and the ADIF reader produced the same QSOs
    // from the two files.
    EXPECT_EQ(fromCabrillo.out, fromAdif.out);
    EXPECT_NE(fromCabrillo.out.find("80m\t 2\t 6\t"), std::string::npos) << fromCabrillo.out;
    // The two findings files must match byte for byte too, so the rejected QSOs are the same in
    // both.
    EXPECT_EQ(bytesOf(cabrillo.path() / "err.txt"), bytesOf(adif.path() / "err.txt"));
    // The transmitter number at the end of each line is not part of the exchange.
    EXPECT_NE(fromCabrillo.err.find("W9ZR  599  8   NO CONTEST BAND"), std::string::npos)
        << fromCabrillo.err;
}

// EXPECT rather than ASSERT lets one failing log be reported without skipping the rest.
TEST(Corpus, EveryQsoOfEveryRealLogIsRead) {
    const std::vector<std::pair<std::string, std::string>> logs = {
        {"I44Z.log", "6 QSOs read"},       {"GB0WR.log", "4 QSOs read"},
        {"iaru.log", "1 QSOs read"},       {"CQWPX.log", "2 QSOs read"},
        {"YARC.log", "8 QSOs read"},       {"nu4b-logic.adi", "10 QSOs read"},
        {"naqp-n5ko.log", "14 QSOs read"}, {"cqvhf-aa1zzz.log", "3 QSOs read"},
        {"ss-w1aw.log", "5 QSOs read"},    {"rdxc-ro4m.log", "3 QSOs read"}};
    for (const auto& [log, read] : logs) {
        // Each log gets a fresh folder, so settings or findings from one log cannot affect the
        // next.
        const TempFolder folder;
        const ProcessResult run =
            runUbaspring({"score", kCorpus + "/" + log, "--cty", kRealCountryFile}, folder.path());
        EXPECT_EQ(run.exitStatus, 0) << log << run.err;
        EXPECT_NE(run.err.find(read), std::string::npos) << log << run.err;
    }
}

TEST(Corpus, QsosWithoutFrequencyTakeTheBandEdgeAndAreCounted) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring(
        {"score", kCorpus + "/nu4b-logic.adi", "--cty", kRealCountryFile}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The run reports how many QSOs had no frequency. The band edge is used for them instead of
    // dropping them.
    EXPECT_NE(run.err.find("4 QSOs without a frequency: band edge used"), std::string::npos)
        << run.err;
    const std::string errorLog = bytesOf(folder.path() / "err.txt");
    // 21000 is the lower edge of the band, written in place of the missing frequency.
    EXPECT_NE(errorLog.find("QSO:  21000  CW  2025-01-18 1552  NU4B  599  10  OQ5M"),
              std::string::npos)
        << errorLog;
    // No QSO line in err.txt may carry a zero frequency.
    EXPECT_EQ(errorLog.find("QSO:  0 "), std::string::npos) << errorLog;
}

// bytes is the whole log file. told and read are two pieces of standard error: how the file was
// taken, and its count line or a finding.
struct OddLogCase {
    const char* name;
    const char* bytes;
    const char* told;
    const char* read;
};

void PrintTo(const OddLogCase& c, std::ostream* out) {
    *out << c.name;
}

class OddLog : public ::testing::TestWithParam<OddLogCase> {};

// Logs that are read, but not as loggers mostly write them: each says what was made of it.
TEST_P(OddLog, IsReadAndSaysHow) {
    const TempFolder folder;
    // The file has no extension, so its format is judged by its content alone.
    writeFile(folder.path() / "log", GetParam().bytes);
    const ProcessResult run =
        runUbaspring({"score", "log", "--cty", kRealCountryFile, "--dir", "out"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find(GetParam().told), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().read), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, OddLog,
    ::testing::Values(
        OddLogCase{"CabrilloFragment",
                   "QSO: 3535 CW 2025-03-09 0701 DL2HBX 599 001 ON4LGV 599 014 LGE\r\n"
                   "QSO: 3535 CW 2025-03-09 0702 DL2HBX 599 002 ON7DWK 599 015 GNT\r\n",
                   "log has QSO lines but no START-OF-LOG line: read as a piece of a Cabrillo "
                   "log (2 QSO lines)",
                   "2 QSOs read, 2 stored, 0 rejected (own call DL2HBX, prefix DL)"},
        OddLogCase{"AdifRecordPerLine",
                   "<CALL:6>ON4LGV <QSO_DATE:8>20250309 <TIME_ON:4>0701 <BAND:3>80m <MODE:2>CW "
                   "<STATION_CALLSIGN:6>DL2HBX <SRX_STRING:7>014 LGE <STX:1>1\n"
                   "<CALL:6>ON7DWK <QSO_DATE:8>20250309 <BAND:3>80m <MODE:2>CW "
                   "<STATION_CALLSIGN:6>DL2HBX <SRX_STRING:7>015 GNT <STX:1>2\n",
                   "log:1: no <EOR> in the file, and each line starts the same fields again: "
                   "read as one record per line",
                   "log:2: record 2: QSO_DATE 20250309 has no TIME_ON; passed with the time 0000"},
        OddLogCase{"AdifWithoutExchangeFields",
                   "<CALL:6>ON4LGV <QSO_DATE:8>20250309 <TIME_ON:4>0701 <BAND:3>80m <MODE:2>CW "
                   "<STATION_CALLSIGN:6>DL2HBX <COMMENT:7>014 LGE <EOR>\n",
                   "log: no record has an exchange field (SRX, SRX_STRING, STX, STX_STRING), so "
                   "every QSO lacks its exchanges; the fields seen: CALL, QSO_DATE, TIME_ON, BAND, "
                   "MODE, STATION_CALLSIGN, COMMENT",
                   "1 QSOs read, 0 stored, 1 rejected"}),
    [](const ::testing::TestParamInfo<OddLogCase>& info) { return std::string(info.param.name); });

// Every log of the samples, fixtures, golden files and corpus scored with --cabrillo, and the
// file written scored again: the same QSOs, so the same result and the same file. A log with no
// QSO on a contest band gives a file without QSO lines, which is no log to score.
TEST(OwnCabrilloFile, EveryWrittenFileReadsBackIntoTheSameQsos) {
    // Collects every .adi, .log and .cbr file in the four folders, so new sample files join the
    // test without being listed here.
    std::vector<fs::path> logs;
    for (const std::string& folder :
         {kExamples, kFixtures, kCorpus, std::string(UBASPRING_GOLDEN_DIR)}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".adi" || extension == ".log" || extension == ".cbr") {
                logs.push_back(entry.path());
            }
        }
    }
    std::size_t withQsos = 0;
    for (const fs::path& log : logs) {
        const TempFolder first;
        // Forcing --call gives every written file the same name, whatever own call the log names.
        const ProcessResult written =
            runUbaspring({"score", log.string(), "--cty", kRealCountryFile, "--cabrillo", "--yes",
                          "--call", "ON4BJR"},
                         first.path());
        ASSERT_EQ(written.exitStatus, 0) << log << written.err;
        const fs::path cabrillo = first.path() / "ON4BJR.cbr";
        const TempFolder second;
        // The rescore runs in a second folder, so the file it writes cannot overwrite the file it
        // reads. Without --call here, the call comes from the written file's header.
        const ProcessResult again = runUbaspring(
            {"score", cabrillo.string(), "--cty", kRealCountryFile, "--cabrillo", "--yes"},
            second.path());
        // QSO lines in the written file follow a CRLF. A file without one must be refused with
        // status 2 instead of being compared.
        if (bytesOf(cabrillo).find("\r\nQSO: ") == std::string::npos) {
            EXPECT_EQ(again.exitStatus, 2) << log;
            EXPECT_NE(again.err.find("a Cabrillo log without QSO lines"), std::string::npos) << log;
            continue;
        }
        // Counts the files that really went through the round trip, so the test fails if fewer
        // than 6 did.
        ++withQsos;
        ASSERT_EQ(again.exitStatus, 0) << log << again.err;
        EXPECT_EQ(again.out, written.out) << log;
        // The rescored file must equal the file it was read from, which closes the round trip.
        EXPECT_EQ(bytesOf(second.path() / cabrillo.filename()), bytesOf(cabrillo)) << log;
    }
    EXPECT_GE(withQsos, 6u);
}

// The plug-in's own Cabrillo files scored again give the same result and the same file.
TEST(OwnCabrilloFile, RescoredGivesTheSameResultAndFile) {
    const TempFolder foreign;
    // A golden Cabrillo file read as input must give back the same result and the same file bytes.
    const ProcessResult dl =
        runUbaspring({"score", std::string(UBASPRING_GOLDEN_DIR) + "/DL2HBX.cbr", "--cty",
                      kRealCountryFile, "--cabrillo", "--yes"},
                     foreign.path());
    ASSERT_EQ(dl.exitStatus, 0) << dl.err;
    EXPECT_EQ(dl.out, golden("dl2hbx-result.txt"));
    EXPECT_EQ(bytesOf(foreign.path() / "DL2HBX.cbr"), golden("DL2HBX.cbr"));

    const TempFolder belgian;
    // No --dir is given here, so the Belgian settings go into Plugins directly under the working
    // folder.
    fs::create_directories(belgian.path() / "Plugins");
    fs::copy_file(kFixtures + "/belgian-settings.ini",
                  belgian.path() / "Plugins" / "UBA_Spring.ini");
    const ProcessResult on =
        runUbaspring({"score", std::string(UBASPRING_GOLDEN_DIR) + "/ON4BJR.cbr", "--cty",
                      kRealCountryFile, "--cabrillo", "--yes"},
                     belgian.path());
    ASSERT_EQ(on.exitStatus, 0) << on.err;
    // Only the start of the score line is checked for the Belgian station. The file itself is
    // compared in full.
    EXPECT_NE(on.out.find("Score: 60*"), std::string::npos) << on.out;
    EXPECT_EQ(bytesOf(belgian.path() / "ON4BJR.cbr"), golden("ON4BJR.cbr"));
}

// Returns everything before the first "QSO: ". When there is none, find gives npos and substr
// returns the whole file.
std::string cabrilloHeaderOf(const fs::path& file) {
    const std::string bytes = bytesOf(file);
    return bytes.substr(0, bytes.find("QSO: "));
}

// The expected header mixes fields from the header file with those from the options. The two
// --soapbox options give two SOAPBOX lines in their order.
TEST(CabrilloHeader, FilledFromAHeaderFileAndOptions) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring(
        scoreArgs("dl2hbx-80m-cw.adi", {"--cabrillo", "--yes", "--header", kCorpus + "/CQWPX.log",
                                        "--name", "Jan Peeters", "--category-power", "low",
                                        "--soapbox", "first line", "--soapbox", "second line"}),
        folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // CLAIMED-SCORE 1482 is the classic score of this log, 78*19 = 1482, as the editions test
    // below shows.
    EXPECT_EQ(cabrilloHeaderOf(folder.path() / "DL2HBX.cbr"),
              "START-OF-LOG: 2.0\r\nCONTEST: UBA-SPRING\r\nCALLSIGN: DL2HBX\r\n"
              "CATEGORY-OPERATOR: SINGLE-OP ALL BANDS LOW\r\nOPERATORS: K5ZD\r\n"
              "CLAIMED-SCORE: 1482\r\nNAME: Jan Peeters\r\nLOCATION: WMA\r\nEMAIL: \r\n"
              "ADDRESS: 11 Hollis Street\r\nADDRESS: Uxbridge\r\nADDRESS: MA\r\n"
              "ADDRESS: 01569\r\nADDRESS: USA\r\nSOAPBOX: first line\r\n"
              "SOAPBOX: second line\r\n");
}

// A folder in the Cabrillo file's place makes writing it fail. The result is still printed, and
// exit status 1 reports that not everything asked for was done.
TEST(CabrilloHeader, BandCategoryFollowsTheLogAndNotProducedExitsOne) {
    const TempFolder folder;
    // A folder where the Cabrillo file should go: the plug-in cannot write it.
    fs::create_directories(folder.path() / "DL2HBX.cbr");
    const ProcessResult run =
        runUbaspring(scoreArgs("dl2hbx-80m-cw.adi", {"--cabrillo", "--yes"}), folder.path());
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    EXPECT_NE(run.err.find("Output: File not produced: DL2HBX.cbr"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the Cabrillo file asked for was not produced"), std::string::npos);
}

TEST(BelgianStation, OwnSectionStoredOnceThenUsed) {
    const TempFolder folder;
    const std::vector<std::string> base = {"score",      kFixtures + "/on4-exchanges.adi",
                                           "--cty",      kRealCountryFile,
                                           "--cabrillo", "--yes"};
    std::vector<std::string> withSection = base;
    // The section is given in lower case, and the settings file must store it as LGE.
    withSection.insert(withSection.end(), {"--section", "lge"});
    const ProcessResult first = runUbaspring(withSection, folder.path());
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    EXPECT_NE(bytesOf(folder.path() / "Plugins" / "UBA_Spring.ini").find("Province=LGE"),
              std::string::npos);
    const std::string cabrillo = bytesOf(folder.path() / "ON4BJR.cbr");
    // Report left out of the exchange texts, the own section once, serial and section joined.
    EXPECT_NE(cabrillo.find("59  001 LGE ON4LGV        59  005 LGE\r\n"), std::string::npos)
        << cabrillo;
    EXPECT_NE(cabrillo.find("59  2 LGE ON7DWK        59  014 GNT\r\n"), std::string::npos)
        << cabrillo;
    EXPECT_NE(cabrillo.find("CATEGORY-OPERATOR: SINGLE-OP ALL BANDS HIGH SSB\r\n"),
              std::string::npos);
    EXPECT_NE(cabrillo.find("LOCATION: LGE\r\n"), std::string::npos);
    // The 30 February date is kept. It is named in the run's messages and written to the Cabrillo
    // file as an invalid date.
    EXPECT_NE(first.err.find("on4-exchanges.adi:5: record 3: QSO_DATE 20240230 TIME_ON 0704 is "
                             "not a date and time that exists; passed as an invalid date"),
              std::string::npos)
        << first.err;
    EXPECT_NE(cabrillo.find("Invalid DateTime ON4BJR"), std::string::npos) << cabrillo;

    // The stored section serves the next run; in a fresh folder the log's sent exchanges name it.
    const ProcessResult second = runUbaspring(base, folder.path());
    EXPECT_EQ(second.exitStatus, 0);
    EXPECT_EQ(bytesOf(folder.path() / "ON4BJR.cbr"), cabrillo);
    EXPECT_EQ(second.err.find("own UBA section"), std::string::npos) << second.err;
    const TempFolder fresh;
    // In a fresh folder with no settings, the section is taken from the log's sent exchanges and
    // stored. The Cabrillo file is the same as in the first run.
    const ProcessResult third = runUbaspring(base, fresh.path());
    EXPECT_EQ(third.exitStatus, 0) << third.err;
    EXPECT_NE(third.err.find("own UBA section LGE, as the log's sent exchanges carry it; stored "
                             "in Plugins/UBA_Spring.ini for the next runs"),
              std::string::npos)
        << third.err;
    EXPECT_EQ(bytesOf(fresh.path() / "ON4BJR.cbr"), cabrillo);
}

TEST(BelgianStation, DxccEntitiesNotWaeEntities) {
    const TempFolder folder;
    const ProcessResult real = runUbaspring(
        {"score", kFixtures + "/on4-turkey.adi", "--cty", kRealCountryFile}, folder.path());
    ASSERT_EQ(real.exitStatus, 0) << real.err;
    // The last number of the 80m row is 1 here. It is 2 below, where one more entity counts.
    EXPECT_NE(real.out.find("80m\t 2\t 6\t 1\r\n"), std::string::npos) << real.out;

    // cty.dat alone: European Turkey counts on its own, and the run says so once.
    fs::copy_file(kRealCountryFile, folder.path() / "cty.dat");
    const ProcessResult datOnly =
        runUbaspring({"score", kFixtures + "/on4-turkey.adi", "--cty", "cty.dat", "--prefix", "on"},
                     folder.path());
    ASSERT_EQ(datOnly.exitStatus, 0) << datOnly.err;
    EXPECT_NE(datOnly.out.find("80m\t 2\t 6\t 2\r\n"), std::string::npos) << datOnly.out;
    EXPECT_NE(datOnly.err.find("no cty.csv beside cty.dat: its 6 WAE-only entities (*4U1V, "
                               "*GM/s, *IG9, ...) count as DXCC entities of their own"),
              std::string::npos)
        << datOnly.err;
    EXPECT_NE(datOnly.err.find("(own call ON4BJR, prefix ON)"), std::string::npos);
}

// ---- The editions of the rules ---------------------------------------------------------------

std::vector<std::string> seasonArgs(std::vector<std::string> extra) {
    // Scores the season fixture with the test country file and section ACC, with the extra options
    // appended.
    std::vector<std::string> args = {
        "score", kFixtures + "/on4xyz-season.adi", "--cty", kCountryFile, "--section", "ACC"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Reads the settings file the program keeps under Plugins in the given folder.
std::string settingsOf(const fs::path& folder) {
    return bytesOf(folder / "Plugins" / "UBA_Spring.ini");
}

// A Belgian station's season, worked by hand. The published rules score each part on its own:
// 80m CW (LGE, UBA from ON4UB, DL) 9*3, 2m (LGE, PA) 6*2, 80m phone (LGE, XXX, F; the 40m QSO of
// that day is its finding) 9*3, 6m (DL) 3*1; the classic rules the part alone 9*2 on 80m (ON,
// DL and ON, F), the same on 2m and 6m. Each part has its own Cabrillo file, with its band and
// mode, and its own section of err.txt.
TEST(Editions, PublishedRulesScoreEachPartOfASeasonOnItsOwn) {
    const TempFolder folder;
    const ProcessResult run =
        runUbaspring(seasonArgs({"--rules", "2024", "--cabrillo", "--yes"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, golden("on4xyz-season-2024-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "err.txt"), golden("on4xyz-season-2024-err.txt"));
    EXPECT_NE(settingsOf(folder.path()).find("\r\nRules=2024\r\n"), std::string::npos);
    for (const char* line :
         {"the log holds 4 parts of the contest (80m CW on 2024-03-03, 2m on 2024-03-10, 80m "
          "phone on 2024-03-17, 6m on 2024-03-24): by the published rules each is scored as a "
          "contest of its own",
          "80m CW on 2024-03-03 alone: the classic rules give Score: 9*2 = 18 (--rules classic)",
          "80m phone on 2024-03-17 alone: the classic rules give Score: 9*2 = 18 (--rules "
          "classic)"}) {
        EXPECT_NE(run.err.find(line), std::string::npos) << line << " in\n" << run.err;
    }
    // There is no line for the 2m part, because the other edition is only mentioned when its score
    // differs.
    EXPECT_EQ(run.err.find("2m on 2024-03-10 alone"), std::string::npos) << run.err;

    // The claimed scores follow the hand-worked products: 9*3 = 27, 6*2 = 12, 9*3 = 27 and 3*1 =
    // 3.
    const struct {
        const char* file;
        const char* category;
        const char* score;
    } files[] = {
        {"ON4XYZ-80m-CW-2024-03-03.cbr", "80M HIGH CW", "27"},
        {"ON4XYZ-2m-2024-03-10.cbr", "2M HIGH SSB", "12"},
        {"ON4XYZ-80m-phone-2024-03-17.cbr", "80M HIGH SSB", "27"},
        {"ON4XYZ-6m-2024-03-24.cbr", "6M HIGH CW", "3"},
    };
    for (const auto& f : files) {
        const std::string cabrillo = bytesOf(folder.path() / f.file);
        EXPECT_NE(
            cabrillo.find(std::string("\r\nCATEGORY-OPERATOR: SINGLE-OP ") + f.category + "\r\n"),
            std::string::npos)
            << f.file << "\n"
            << cabrillo;
        EXPECT_NE(cabrillo.find(std::string("\r\nCLAIMED-SCORE: ") + f.score + "\r\n"),
                  std::string::npos)
            << f.file;
    }
    // When each part has its own file, no file named after the call alone is written.
    EXPECT_FALSE(fs::exists(folder.path() / "ON4XYZ.cbr"));
}

// The classic rules score the season as one contest and name its parts; the edition chosen once
// is stored as the setup form stores it and holds until another is chosen.
TEST(Editions, ClassicRulesScoreTheSeasonAsOneContestAndTheChoiceIsStored) {
    const TempFolder folder;
    const ProcessResult published = runUbaspring(seasonArgs({"--rules", "2024"}), folder.path());
    ASSERT_EQ(published.exitStatus, 0) << published.err;
    // A run without --rules after --rules 2024 gives the same output, which shows the choice was
    // stored.
    const ProcessResult stored = runUbaspring(seasonArgs({}), folder.path());
    EXPECT_EQ(stored.out, published.out);

    const ProcessResult classic = runUbaspring(seasonArgs({"--rules", "classic"}), folder.path());
    ASSERT_EQ(classic.exitStatus, 0) << classic.err;
    EXPECT_TRUE(classic.out.starts_with("\t    UBA Contest Contest \r\n")) << classic.out;
    // The classic rules sum the whole season: 27*6 = 162.
    EXPECT_NE(classic.out.find("\r\nScore: 27*6 = 162\r\n"), std::string::npos) << classic.out;
    EXPECT_NE(classic.err.find("the log holds 4 parts of the contest (80m CW on 2024-03-03, 2m on "
                               "2024-03-10, 80m phone on 2024-03-17, 6m on 2024-03-24), scored "
                               "here as one contest; the sponsor ranks each part on its own "
                               "(--rules 2024 scores each as a contest of its own)"),
              std::string::npos)
        << classic.err;
    // The classic edition is stored as an empty Rules value.
    EXPECT_NE(settingsOf(folder.path()).find("\r\nRules=\r\n"), std::string::npos);
    // The classic choice then holds for the next run without --rules.
    EXPECT_EQ(runUbaspring(seasonArgs({}), folder.path()).out, classic.out);
}

// A log of one part: the other edition's score in one line, with the option that selects it.
TEST(Editions, OtherEditionsScoreToldWhenItDiffers) {
    // Each run names the other edition's score because the two differ: classic 78*19 = 1482 and
    // published 63*19 = 1197. With no --rules in a fresh folder, the classic rules apply.
    const struct {
        std::vector<std::string> rules;
        const char* score;
        const char* told;
    } cases[] = {
        {{},
         "Score: 78*19 = 1482",
         "ubaspring: the sponsor's published rules of 2024 give Score: 63*19 = 1197 (--rules "
         "2024)\n"},
        {{"--rules", "2024"},
         "Score: 63*19 = 1197",
         "ubaspring: the classic rules give Score: 78*19 = 1482 (--rules classic)\n"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case keeps a stored Rules value from carrying over.
        const TempFolder folder;
        const ProcessResult run =
            runUbaspring(scoreArgs("dl2hbx-80m-cw.adi", c.rules), folder.path());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.out.find(c.score), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }
    // Under the published rules the foreign station's five QSOs with stations outside Belgium
    // score nothing, and err.txt says so.
    const TempFolder folder;
    runUbaspring(scoreArgs("dl2hbx-80m-cw.adi", {"--rules", "2024"}), folder.path());
    const std::string errors = bytesOf(folder.path() / "err.txt");
    std::size_t notBelgian = 0;
    // Each search restarts one character after the last hit, so every occurrence is counted
    // exactly once.
    for (std::size_t at = 0;
         (at = errors.find("NOT A BELGIAN STATION, NO POINTS !!!", at)) != std::string::npos;
         ++at) {
        ++notBelgian;
    }
    EXPECT_EQ(notBelgian, 5u) << errors;
}

// Under the published rules the check replays the log's last part on the band asked about.
TEST(Editions, CallCheckOfASeasonAsksTheLastPartOnItsBand) {
    const TempFolder folder;
    // Puts check first, then the caller's call and options, then the season log, the country file
    // and --rules 2024. All calls run in one folder.
    const auto check = [&folder](std::vector<std::string> args) {
        args.insert(args.begin(), "check");
        args.insert(args.end(),
                    {kFixtures + "/on4xyz-season.adi", "--cty", kCountryFile, "--rules", "2024"});
        return runUbaspring(args, folder.path());
    };
    // DL was worked in the 80m CW part, not in the later 80m phone part; UBA only from ON4UB.
    // The QSO asked about is in the mode of that part.
    const ProcessResult dl = check({"DL2ZZZ", "--band", "80m"});
    EXPECT_EQ(dl.out, "new multiplier: DL2ZZZ on 80m in SSB (prefix DL); the plug-in's call check "
                      "answers new multiplier (2)\n");
    EXPECT_NE(dl.err.find("by the published rules the check replays the log's last part on 80m, "
                          "80m phone on 2024-03-17"),
              std::string::npos)
        << dl.err;
    EXPECT_EQ(check({"F6ZZZ", "--band", "80m"}).out,
              "no new multiplier: F6ZZZ on 80m in SSB (prefix F); the plug-in's call check answers "
              "no new multiplier (1)\n");
    // The exchange UBA is accepted from this call and refused from the call in the next case, so
    // only the call makes the difference.
    EXPECT_EQ(check({"ON4UBA", "--band", "80m", "--exchange", "5 UBA"}).out,
              "new multiplier: ON4UBA on 80m in SSB (prefix ON, exchange 5 UBA); the plug-in's "
              "call check answers new multiplier (2)\n");
    EXPECT_EQ(check({"ON4ZZZ", "--band", "80m", "--exchange", "5 UBA"}).out,
              "no new multiplier: ON4ZZZ on 80m in SSB (prefix ON, exchange 5 UBA); the section "
              "UBA is not acceptable, so it brings none; the plug-in's call check answers no new "
              "multiplier (1)\n");
}

// A special file to plant: a FIFO at path, and the part of the refusal expected on standard error.
struct SpecialFileCase {
    const char* name;
    const char* path; // made a FIFO in the contest folder, or the log itself
    const char* message;
};

void PrintTo(const SpecialFileCase& c, std::ostream* out) {
    *out << c.name;
}

class SpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

// A FIFO without a writer would stop the run for good if anything opened it.
TEST_P(SpecialFile, FifoIsRefusedWithoutWaiting) {
    const TempFolder folder;
    fs::create_directories(folder.path() / "Plugins");
    // Plugins is created first so the settings case has a parent folder. mkfifo fails if the place
    // is already taken.
    ASSERT_EQ(::mkfifo((folder.path() / GetParam().path).c_str(), 0600), 0);
    // Only the log case scores the FIFO itself. The other cases score the sample log with
    // --cabrillo, so err.txt, the settings and the Cabrillo file are all reached.
    const bool isLog = std::string(GetParam().path) == "log.adi";
    const ProcessResult refused =
        runUbaspring(isLog ? std::vector<std::string>{"score", "log.adi"}
                           : scoreArgs("dl2hbx-80m-cw.adi", {"--cabrillo", "--yes"}),
                     folder.path());
    // A refusal with status 2 shows the run stopped instead of blocking on open.
    EXPECT_EQ(refused.exitStatus, 2) << refused.err;
    EXPECT_NE(refused.err.find(GetParam().message), std::string::npos) << refused.err;
    // The FIFO of the CabrilloFile case is not a regular file, so this check holds in every case.
    EXPECT_FALSE(fs::is_regular_file(folder.path() / "DL2HBX.cbr"));
}

INSTANTIATE_TEST_SUITE_P(
    ContestFolder, SpecialFile,
    ::testing::Values(SpecialFileCase{"Log", "log.adi", "cannot read log.adi: a FIFO, not a file"},
                      SpecialFileCase{"ErrorLog", "err.txt", "./err.txt is a FIFO, not a file"},
                      SpecialFileCase{"Settings", "Plugins/UBA_Spring.ini",
                                      "./Plugins/UBA_Spring.ini is a FIFO, not a file"},
                      SpecialFileCase{"CabrilloFile", "DL2HBX.cbr",
                                      "./DL2HBX.cbr is a FIFO, not a file"}),
    [](const ::testing::TestParamInfo<SpecialFileCase>& info) {
        return std::string(info.param.name);
    });

// The general help and the score help both carry the exit-status table, starting with the meanings
// of 0 and 1.
TEST(Help, ExitStatusesInOneTable) {
    const TempFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"score", "--help"}}) {
        const ProcessResult run = runUbaspring(args, folder.path());
        EXPECT_NE(run.out.find("Exit status:\n  0  everything asked for was done\n  1  "),
                  std::string::npos)
            << run.out;
    }
}

} // namespace
} // namespace ubaspring::test
