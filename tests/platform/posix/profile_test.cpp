/*
 * Tests that profile strings written under a backslash path land in an INI-style file below the
 * current directory and read back, with the same results as the file's edge cases change. Each
 * test runs in a new temporary folder, made current and holding an empty Plugins folder, so kPath
 * resolves inside it and no test sees another's file. TearDown goes back to the earlier directory
 * before removing the folder. The cases cover defaults, long values, a missing folder, a read-only
 * file, file count and mode bits after a write, hand-written files, a held lock and a loop of
 * links.
 */
#include "platform/profile.h"
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stats::platform {
namespace {

namespace fs = std::filesystem;
using test::readBytes;

// The backslash is turned into a folder separator by the code under test, as the first test shows
// by reading "Plugins/UBA_Spring.ini".
constexpr const char* kPath = "Plugins\\UBA_Spring.ini";

class ProfileFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "stats-profile-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern becomes the new folder's name; a null
        // return means no folder was made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        // Every path below is relative, so the temporary folder has to be current before any test
        // body runs.
        fs::current_path(folder_);
        fs::create_directory("Plugins");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }
    fs::path folder_;
    fs::path previous_;
};

TEST_F(ProfileFile, BackslashPathIsAFolderBelowTheCurrentDirectory) {
    EXPECT_TRUE(writeProfileString("Settings", "Mode", "CW", kPath));
    EXPECT_EQ(readBytes("Plugins/UBA_Spring.ini"), "[Settings]\r\nMode=CW\r\n");
    // The key is found regardless of case: "mode" reads what was written as "Mode".
    EXPECT_EQ(readProfileString("Settings", "mode", "x", kPath), "CW");
}

TEST_F(ProfileFile, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(readProfileString("Settings", "Mode", "dflt", kPath), "dflt");
    ASSERT_TRUE(writeProfileString("Other", "Mode", "CW", kPath));
    EXPECT_EQ(readProfileString("Settings", "Mode", "dflt", kPath), "dflt");
    EXPECT_EQ(readProfileString("Other", "Name", "", kPath), "");
}

TEST_F(ProfileFile, LongValuesReadBackWhole) {
    // Lengths on both sides of 100 and one far longer must all come back unshortened.
    for (const std::size_t length : {99u, 100u, 150u, 10000u}) {
        const std::string value(length, 'x');
        ASSERT_TRUE(writeProfileString("Settings", "SoapBox", value, kPath));
        EXPECT_EQ(readProfileString("Settings", "SoapBox", "", kPath), value) << length;
    }
}

TEST_F(ProfileFile, WithoutThePluginsFolderWritesAreLostAndNothingIsCreated) {
    // Plugins is empty here, so remove deletes it; the write must then fail instead of making the
    // folder again.
    fs::remove("Plugins");
    EXPECT_FALSE(writeProfileString("Settings", "Mode", "CW", kPath));
    EXPECT_FALSE(fs::exists("Plugins"));
    EXPECT_EQ(readProfileString("Settings", "Mode", "", kPath), "");
}

TEST_F(ProfileFile, ReadOnlyFileIsLeftAsItWas) {
    ASSERT_TRUE(writeProfileString("Settings", "Mode", "SSB", kPath));
    ::chmod("Plugins/UBA_Spring.ini", 0444);
    // With mode 0444 the write is refused and the earlier value SSB stays readable.
    EXPECT_FALSE(writeProfileString("Settings", "Mode", "CW", kPath));
    EXPECT_EQ(readProfileString("Settings", "Mode", "", kPath), "SSB");
}

TEST_F(ProfileFile, AWriteLeavesNoTemporaryFileAndKeepsThePermissions) {
    ASSERT_TRUE(writeProfileString("Settings", "Mode", "SSB", kPath));
    ::chmod("Plugins/UBA_Spring.ini", 0640);
    ASSERT_TRUE(writeProfileString("Settings", "Mode", "CW", kPath));
    std::size_t files = 0;
    // Exactly one entry in Plugins means the write left no temporary file beside the settings
    // file.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("Plugins")) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
    struct stat status {};
    ASSERT_EQ(::stat("Plugins/UBA_Spring.ini", &status), 0);
    // Only the permission bits are compared; the 0640 set by chmod must survive the rewrite.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(ProfileFile, FilesWrittenByOtherToolsAreKept) {
    test::writeBytes("Plugins/UBA_Spring.ini", "# by hand\n[Settings]\nProvince=LGE\nName=Jan");
    ASSERT_TRUE(writeProfileString("Settings", "Mode", "CW", kPath));
    // Existing lines keep their LF endings and the comment stays; CR LF is added after the last
    // line, which had none, before the new key.
    EXPECT_EQ(readBytes("Plugins/UBA_Spring.ini"),
              "# by hand\n[Settings]\nProvince=LGE\nName=Jan\r\nMode=CW\r\n");
}

// Writers take turns through a lock on the settings folder. One that keeps it (a stuck process)
// cannot freeze the host: after a bounded wait the write goes ahead without the lock.
TEST_F(ProfileFile, AWriteGoesAheadWhenAnotherWriterKeepsTheLock) {
    const int folder = ::open("Plugins", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    // The test holds this exclusive lock until the end, so the write can only succeed by giving up
    // the wait for it.
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    EXPECT_TRUE(writeProfileString("Settings", "Mode", "CW", kPath));
    EXPECT_EQ(readProfileString("Settings", "Mode", "", kPath), "CW");
    ::close(folder);
}

TEST_F(ProfileFile, ALoopOfLinksIsNeverReplaced) {
    // Each link points at the other, so neither resolves to a file; the write fails and both links
    // stay links.
    fs::create_symlink("loop", "Plugins/UBA_Spring.ini");
    fs::create_symlink("UBA_Spring.ini", "Plugins/loop");
    EXPECT_FALSE(writeProfileString("Settings", "Mode", "CW", kPath));
    EXPECT_EQ(readProfileString("Settings", "Mode", "none", kPath), "none");
    EXPECT_TRUE(fs::is_symlink("Plugins/UBA_Spring.ini"));
    EXPECT_TRUE(fs::is_symlink("Plugins/loop"));
}

} // namespace
} // namespace stats::platform
