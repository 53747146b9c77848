// ubaspring when things go wrong around it: a reader that stops early, a full disk, a second run
// in the same contest folder, a lock another process keeps, a settings file or err.txt that
// cannot be written, and options that name the run's own files. Nothing the run wrote or found
// may be lost or reported wrongly.
#include "host/file_bytes.h"
#include "tests/host/ubaspring_process.h"
#include "tests/support/small_disk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kForeignLog = UBASPRING_EXAMPLES_DIR "/dl2hbx-80m-cw.adi";
// A Belgian station's log whose sent exchanges carry no section: any own section may be given.
const std::string kBelgianLog = UBASPRING_EXAMPLES_DIR "/on4bjr-ssb.adi";
const std::string kCountryFile = UBASPRING_FIXTURES_DIR "/cty.dat";
const std::string kRealCountryFile = UBASPRING_CORPUS_DIR "/cty.dat";

std::string bytesOf(const fs::path& path) {
    return readFileBytes(path).bytes.value_or("");
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> foreignArgs(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"score", kForeignLog, "--cty", kCountryFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// An exclusive lock on a folder, as another run or a stuck writer holds it.
class HeldLock {
  public:
    explicit HeldLock(const fs::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

  private:
    int fd_;
};

// A reader that is gone (`| head`, a pager quit early): the run still writes every file, and its
// exit status says that its output was not all delivered.
struct ClosedPipeCase {
    const char* name;
    std::vector<std::string> args;
    const char* file; // written as by a run whose output is read
};

void PrintTo(const ClosedPipeCase& c, std::ostream* out) {
    *out << c.name;
}

class ClosedPipe : public ::testing::TestWithParam<ClosedPipeCase> {};

TEST_P(ClosedPipe, EveryFileIsWrittenAndTheExitStatusSaysSo) {
    const TempFolder read;
    const TempFolder unread;
    const ProcessResult whole = runUbaspring(GetParam().args, read.path());
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    const ProcessResult cut = runUbaspring(GetParam().args, unread.path(), {.closedPipe = true});
    EXPECT_EQ(cut.signal, 0) << "ended by signal " << cut.signal;
    EXPECT_EQ(cut.exitStatus, 1);
    EXPECT_EQ(bytesOf(unread.path() / GetParam().file), bytesOf(read.path() / GetParam().file));
    EXPECT_EQ(bytesOf(unread.path() / "err.txt"), bytesOf(read.path() / "err.txt"));
}

INSTANTIATE_TEST_SUITE_P(Runs, ClosedPipe,
                         ::testing::Values(ClosedPipeCase{"CabrilloFile",
                                                          foreignArgs({"--cabrillo", "--yes"}),
                                                          "DL2HBX.cbr"},
                                           ClosedPipeCase{"Report",
                                                          {"report", kForeignLog, "--cty",
                                                           kCountryFile, "--out", "page.html"},
                                                          "page.html"}),
                         [](const ::testing::TestParamInfo<ClosedPipeCase>& info) {
                             return std::string(info.param.name);
                         });

// The report may not replace any other file of the run; the run is refused before it writes.
struct OwnFileCase {
    const char* name;
    std::function<std::string(const fs::path& folder)> page; // --report, given the folder
    const char* message;
};

void PrintTo(const OwnFileCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportOnOwnFile : public ::testing::TestWithParam<OwnFileCase> {};

TEST_P(ReportOnOwnFile, IsRefusedBeforeAnythingIsWritten) {
    const TempFolder folder;
    fs::create_directories(folder.path() / "f3" / "Plugins");
    writeFile(folder.path() / "f3" / "err.txt", "earlier findings\r\n");
    writeFile(folder.path() / "cty.dat", bytesOf(kCountryFile));
    const ProcessResult run =
        runUbaspring({"score", kForeignLog, "--cty", "cty.dat", "--cabrillo", "--yes", "--dir",
                      "f3", "--report", GetParam().page(folder.path())},
                     folder.path());
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(bytesOf(folder.path() / "f3" / "err.txt"), "earlier findings\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "f3" / "DL2HBX.cbr"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "f3" / "Plugins"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ReportOnOwnFile,
    ::testing::Values(OwnFileCase{"CabrilloFile", [](const fs::path&) { return "f3/DL2HBX.cbr"; },
                                  "would replace the plug-in's file f3/DL2HBX.cbr"},
                      OwnFileCase{"ErrorLog", [](const fs::path&) { return "f3/./err.txt"; },
                                  "would replace the plug-in's file f3/err.txt"},
                      OwnFileCase{
                          "Settings",
                          [](const fs::path&) { return "f3/Plugins/../Plugins/UBA_Spring.ini"; },
                          "would replace the plug-in's file f3/Plugins/UBA_Spring.ini"},
                      OwnFileCase{"Plugin", [](const fs::path&) { return STATS_PLUGIN_PATH; },
                                  "would replace the plug-in"},
                      OwnFileCase{"CountryFile", [](const fs::path&) { return "cty.dat"; },
                                  "would replace the country file"},
                      OwnFileCase{"LinkToTheLog",
                                  [](const fs::path& folder) {
                                      fs::create_symlink(kForeignLog, folder / "page.html");
                                      return "page.html";
                                  },
                                  "would replace the log"},
                      OwnFileCase{"EmptyName", [](const fs::path&) { return ""; },
                                  "option --report needs a path, not an empty text"}),
    [](const ::testing::TestParamInfo<OwnFileCase>& info) { return std::string(info.param.name); });

TEST(ReportPlace, ALinkIsFollowedAndOneToAMissingFolderRefusedFirst) {
    const TempFolder folder;
    fs::create_directory(folder.path() / "pages");
    fs::create_symlink("pages/new.html", folder.path() / "page.html");
    fs::create_symlink("gone/new.html", folder.path() / "lost.html");
    const ProcessResult refused = runUbaspring(
        {"report", kForeignLog, "--cty", kCountryFile, "--out", "lost.html", "--dir", "contest"},
        folder.path());
    EXPECT_EQ(refused.exitStatus, 2) << refused.err;
    EXPECT_NE(refused.err.find("(a link to " + (folder.path() / "gone" / "new.html").string() +
                               ") does not exist"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(folder.path() / "contest")) << "refused before scoring";

    const ProcessResult followed = runUbaspring(
        {"report", kForeignLog, "--cty", kCountryFile, "--out", "page.html"}, folder.path());
    ASSERT_EQ(followed.exitStatus, 0) << followed.err;
    EXPECT_TRUE(fs::is_symlink(folder.path() / "page.html"));
    EXPECT_NE(bytesOf(folder.path() / "pages" / "new.html").find("<html"), std::string::npos);
}

// Links in the contest folder named as the plug-in's own files are refused: the plug-in never
// writes through them, and their targets keep every byte.
TEST(ContestFolder, LinksNamedAsThePluginsFilesAreRefused) {
    for (const char* name : {"err.txt", "DL2HBX.cbr"}) {
        const TempFolder folder;
        writeFile(folder.path() / "target", "someone else's file\n");
        fs::create_symlink(folder.path() / "target", folder.path() / name);
        const ProcessResult run = runUbaspring(foreignArgs({"--cabrillo", "--yes"}), folder.path());
        EXPECT_EQ(run.exitStatus, 2) << name;
        EXPECT_NE(run.err.find(std::string("./") + name + " is a symbolic link"), std::string::npos)
            << run.err;
        EXPECT_EQ(bytesOf(folder.path() / "target"), "someone else's file\n") << name;
    }
}

TEST(ContestFolder, OneThatCannotBeCreatedSaysWhy) {
    const TempFolder folder;
    writeFile(folder.path() / "file", "");
    const ProcessResult run = runUbaspring(foreignArgs({"--dir", "file/contest"}), folder.path());
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot create the folder file/contest: Not a directory"),
              std::string::npos)
        << run.err;
}

// A Cabrillo file without its OPERATORS line, which the settings that two runs in one folder
// share carry from the run before.
std::string withoutOperators(const fs::path& file) {
    std::string bytes = bytesOf(file);
    const std::size_t start = bytes.find("OPERATORS: ");
    if (start != std::string::npos) {
        bytes.erase(start, bytes.find('\n', start) + 1 - start);
    }
    return bytes;
}

// Two runs at once in one folder take turns: each reports its own findings and writes its own
// Cabrillo file with its own section, as it does alone.
TEST(ContestFolder, TwoRunsAtOnceTakeTurns) {
    const auto belgian = [](const char* call, const char* section) {
        return std::vector<std::string>{"score", kBelgianLog, "--cty", kRealCountryFile, "--call",
                                        call,    "--section", section, "--cabrillo",     "--yes"};
    };
    const std::vector<std::string> gnt = belgian("ON4BJR", "GNT");
    const std::vector<std::string> arc = belgian("ON7XYZ", "ARC");
    const TempFolder aloneGnt;
    const TempFolder aloneArc;
    const ProcessResult gntAlone = runUbaspring(gnt, aloneGnt.path());
    const ProcessResult arcAlone = runUbaspring(arc, aloneArc.path());
    ASSERT_EQ(gntAlone.exitStatus, 0) << gntAlone.err;
    ASSERT_EQ(arcAlone.exitStatus, 0) << arcAlone.err;
    const auto findings = [](const std::string& err) { return err.substr(err.find("err.txt:")); };
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        const TempFolder shared;
        auto first =
            std::async(std::launch::async, [&] { return runUbaspring(gnt, shared.path()); });
        auto second =
            std::async(std::launch::async, [&] { return runUbaspring(arc, shared.path()); });
        const ProcessResult gntRun = first.get();
        const ProcessResult arcRun = second.get();
        ASSERT_EQ(gntRun.exitStatus, 0) << gntRun.err;
        ASSERT_EQ(arcRun.exitStatus, 0) << arcRun.err;
        EXPECT_EQ(findings(gntRun.err), findings(gntAlone.err)) << "round " << round;
        EXPECT_EQ(findings(arcRun.err), findings(arcAlone.err)) << "round " << round;
        EXPECT_EQ(withoutOperators(shared.path() / "ON4BJR.cbr"),
                  withoutOperators(aloneGnt.path() / "ON4BJR.cbr"))
            << "round " << round;
        EXPECT_EQ(withoutOperators(shared.path() / "ON7XYZ.cbr"),
                  withoutOperators(aloneArc.path() / "ON7XYZ.cbr"))
            << "round " << round;
    }
    std::cout << "[ at once  ] " << kRounds << " rounds of two runs in one folder\n";
}

TEST(ContestFolder, ASecondRunWaitsABoundedTimeThenNamesTheFolderAndItsHolder) {
    const TempFolder folder;
    const HeldLock otherRun(folder.path());
    const Clock::time_point start = Clock::now();
    const ProcessResult run = runUbaspring(foreignArgs({"--dir", "."}), folder.path());
    const double seconds = secondsSince(start);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("the contest folder . is in use by another run (process " +
                           std::to_string(::getpid())),
              std::string::npos)
        << run.err;
    EXPECT_GE(seconds, 4.5);
    EXPECT_LT(seconds, 15.0);
    EXPECT_TRUE(fs::is_empty(folder.path())) << "nothing written";
    std::cout << "[ held     ] contest folder locked: refused after " << seconds << " s\n";
}

// Another process that keeps the settings folder locked delays the first changing settings
// write, and no later one: the report asks for the result, which stores the claimed score, after
// every QSO.
TEST(SettingsLock, HeldByAnotherProcessDelaysOneWriteAndLosesNothing) {
    const TempFolder folder;
    fs::create_directory(folder.path() / "Plugins");
    const HeldLock stuckWriter(folder.path() / "Plugins");
    const Clock::time_point start = Clock::now();
    const ProcessResult run = runUbaspring(
        {"report", kForeignLog, "--cty", kCountryFile, "--out", "page.html"}, folder.path());
    const double seconds = secondsSince(start);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_LT(seconds, 10.0);
    EXPECT_NE(run.err.find("Plugins/ is locked by process " + std::to_string(::getpid())),
              std::string::npos)
        << run.err;
    EXPECT_NE(bytesOf(folder.path() / "Plugins" / "UBA_Spring.ini").find("Claimed=1482"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(folder.path() / "page.html"));
    std::cout << "[ held     ] settings folder locked: report took " << seconds << " s\n";
}

// The own section and the rules given are stored through the plug-in's setup form; a settings
// file that does not keep them would have the plug-in use the old ones while the run and the
// header name the new.
TEST(SetupValues, ThatDidNotStickStopTheRunBeforeItWrites) {
    const struct {
        const char* log;
        const char* option;
        const char* value;
        const char* message;
        const char* cabrillo;
    } cases[] = {
        {UBASPRING_EXAMPLES_DIR "/on4bjr-ssb.adi", "--section", "GNT",
         "did not keep the section GNT (it holds ARC)", "ON4BJR.cbr"},
        {UBASPRING_EXAMPLES_DIR "/dl2hbx-80m-cw.adi", "--rules", "2024",
         "did not keep --rules 2024", "DL2HBX.cbr"},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        fs::create_directory(folder.path() / "Plugins");
        const fs::path settings = folder.path() / "Plugins" / "UBA_Spring.ini";
        writeFile(settings, "[Settings]\r\nProvince=ARC\r\n");
        fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
        const ProcessResult run = runUbaspring(
            {"score", c.log, "--cty", kRealCountryFile, "--cabrillo", "--yes", c.option, c.value},
            folder.path());
        EXPECT_EQ(run.exitStatus, 1) << c.option;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(folder.path() / c.cabrillo)) << c.option;
        EXPECT_FALSE(fs::exists(folder.path() / "err.txt")) << c.option;
    }
}

// err.txt that this run did not write whole holds no findings of this run.
TEST(Findings, OfAnErrorLogThatWasNotRewrittenAreUnknown) {
    const TempFolder folder;
    const ProcessResult earlier = runUbaspring(foreignArgs(), folder.path());
    ASSERT_NE(earlier.err.find("err.txt: 7 findings"), std::string::npos) << earlier.err;
    fs::permissions(folder.path() / "err.txt", fs::perms::owner_read);
    const ProcessResult run = runUbaspring({"report", UBASPRING_EXAMPLES_DIR "/on4bjr-ssb.adi",
                                            "--cty", kCountryFile, "--out", "page.html"},
                                           folder.path());
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("the findings of this run are unknown: err.txt was not rewritten by "
                           "this run"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("err.txt: 7 findings"), std::string::npos) << run.err;
    const std::string page = bytesOf(folder.path() / "page.html");
    EXPECT_NE(page.find("The findings of this run are unknown"), std::string::npos);
    EXPECT_EQ(page.find("DUPE"), std::string::npos);
}

// A full disk: the report page of the earlier run stays whole, and the cut err.txt is not read
// as this run's findings.
TEST(FullDisk, KeepsTheEarlierPageWholeAndTellsOfTheCutErrorLog) {
    const stats::test::SmallDisk disk("256k");
    if (!disk.whyNot().empty()) {
        GTEST_SKIP() << disk.whyNot();
    }
    const std::vector<std::string> args = {"report", kForeignLog, "--cty",      kCountryFile,
                                           "--out",  "page.html", "--cabrillo", "--yes"};
    const ProcessResult first = runUbaspring(args, disk.path());
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const std::string page = bytesOf(disk.path() / "page.html");
    const std::string cabrillo = bytesOf(disk.path() / "DL2HBX.cbr");
    fs::remove(disk.path() / "err.txt");
    {
        // Every block of the disk taken.
        std::ofstream filler(disk.path() / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    const ProcessResult full = runUbaspring(args, disk.path());
    EXPECT_EQ(full.exitStatus, 1);
    EXPECT_NE(full.err.find("the findings of this run are unknown: err.txt does not end in a "
                            "line break"),
              std::string::npos)
        << full.err;
    EXPECT_NE(full.err.find("page.html was not written: No space left on device"),
              std::string::npos)
        << full.err;
    EXPECT_EQ(bytesOf(disk.path() / "page.html"), page);
    EXPECT_EQ(bytesOf(disk.path() / "DL2HBX.cbr"), cabrillo);
    for (const fs::directory_entry& entry : fs::directory_iterator(disk.path())) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
    }
}

TEST(Setup, WithoutATerminalSaysSoAndStoresNothing) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring({"setup"}, folder.path(), {.newSession = true});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("the setup form needs a terminal"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace ubaspring::test
