// Files written whole: the new bytes appear at once or not at all, nothing is written through
// or in place of what is not a regular file, and what killed writers left behind is cleaned up.
#include "platform/whole_file.h"
#include "tests/support/small_disk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace stats::platform {
namespace {

namespace fs = std::filesystem;

// Reads every byte in binary mode, so line ends come back unchanged for exact comparison with the
// expected text.
std::string bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next line reads or changes the file; an existing file is truncated.
void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sorting makes the listing independent of directory order, so a test can compare the whole folder
// with an exact list and see any temporary left behind.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class WholeFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing six X's in place, so the pattern must be a writable
        // buffer; a null return means no folder was made, and the assertion ends SetUp before any
        // test uses an empty folder path.
        std::string pattern = (fs::temp_directory_path() / "whole-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = (folder_ / "LOG.cbr").string();
    }
    // remove_all deletes the links, fifos and folders the cases leave without following the links,
    // so the target file is removed only as an entry of this folder.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    std::string file_;
};

// The old bytes are longer than the new ones, so an exact "new file\n" shows the file was replaced
// whole rather than overwritten in place with an old tail left behind.
TEST_F(WholeFile, ReplacesTheFileAndKeepsItsPermissions) {
    put(file_, "old and longer than the new one\n");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    // The pieces are joined with nothing between them, so "new", " " and "file\n" give "new
    // file\n"; an empty returned string means success.
    EXPECT_EQ(writeWholeFile(file_, {"new", " ", "file\n"}), "");
    EXPECT_EQ(bytesOf(file_), "new file\n");
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A single entry shows the new bytes went in under the file's own name and no temporary stayed
    // beside it.
    EXPECT_EQ(entriesOf(folder_), std::vector<std::string>{"LOG.cbr"});
}

// name labels the case, make puts something at the file's path before the write, and reason is the
// exact text writeWholeFile must return.
struct NotAFileCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& folder)> make;
    const char* reason;
};

// Lets gtest print a case by its name instead of dumping the bytes of a struct that holds a
// std::function.
void PrintTo(const NotAFileCase& c, std::ostream* out) {
    *out << c.name;
}

class NotAFile : public WholeFile, public ::testing::WithParamInterface<NotAFileCase> {};

// Whatever stands in the file's place stays as it was, and so does anything it points at.
TEST_P(NotAFile, IsLeftAsItIs) {
    // The link cases point at this file; its bytes staying the same shows nothing was written
    // through a link.
    const fs::path target = folder_ / "target";
    put(target, "someone else's file\n");
    GetParam().make(file_, folder_);
    // symlink_status describes the entry itself, so a link keeps the type symlink, even one whose
    // target does not exist.
    const fs::file_status before = fs::symlink_status(file_);
    EXPECT_EQ(writeWholeFile(file_, {"new file\n"}), GetParam().reason);
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type());
    EXPECT_EQ(bytesOf(target), "someone else's file\n");
    // Even when the write fails, no entry ending in ".tmp" may stay in the folder.
    for (const std::string& name : entriesOf(folder_)) {
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    InThePlaceOfTheFile, NotAFile,
    ::testing::Values(
        NotAFileCase{"Folder",
                     [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
                     "Is a directory"},
        NotAFileCase{"Fifo",
                     [](const fs::path& file, const fs::path&) { ::mkfifo(file.c_str(), 0644); },
                     "not a regular file"},
        NotAFileCase{"LinkToAFile",
                     [](const fs::path& file, const fs::path& folder) {
                         // A writer that followed this link would change the target's bytes, which
                         // the test checks.
                         fs::create_symlink(folder / "target", file);
                     },
                     "a symbolic link, not a file"},
        NotAFileCase{"DanglingLink",
                     [](const fs::path& file, const fs::path& folder) {
                         // The link names an entry that does not exist, so following it would find
                         // nothing, while the entry itself is still a link.
                         fs::create_symlink(folder / "nothing", file);
                     },
                     "a symbolic link, not a file"},
        NotAFileCase{"ReadOnlyFile",
                     [](const fs::path& file, const fs::path&) {
                         put(file, "old\n");
                         // The folder stays writable, so only the file's own mode can make this
                         // write fail.
                         fs::permissions(file, fs::perms::owner_read);
                     },
                     "Permission denied"}),
    [](const ::testing::TestParamInfo<NotAFileCase>& info) {
        // The case name becomes the test's suffix, as in
        // InThePlaceOfTheFile/NotAFile.IsLeftAsItIs/Fifo.
        return std::string(info.param.name);
    });

TEST_F(WholeFile, RemovesWhatKilledWritersLeftAndNothingElse) {
    // A process that has ended: its id is free.
    const pid_t child = ::fork();
    // The child leaves with _exit at once, so it runs none of the exit handlers or stdio flushes
    // it copied from the test process.
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    const std::string dead = wholeFileTemporary(file_, child);
    // The parent of the test process is alive while the test runs, so this temporary belongs to a
    // living writer.
    const std::string living = wholeFileTemporary(file_, static_cast<long>(::getppid()));
    // This is a dead writer's temporary, but it belongs to another file, so writing LOG.cbr must
    // leave it alone.
    const std::string otherFile = wholeFileTemporary((folder_ / "OTHER.cbr").string(), child);
    for (const std::string& path : {dead, living, otherFile}) {
        put(path, "cut off\n");
    }
    // The name has LOG.cbr's prefix and the ".tmp" ending, but its middle is not a process id, so
    // it is no writer's temporary.
    put(folder_ / ".LOG.cbr.notes.tmp", "not ours\n");
    EXPECT_EQ(writeWholeFile(file_, {"new file\n"}), "");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(living)) << "another process may be writing it now";
    EXPECT_TRUE(fs::exists(otherFile));
    EXPECT_TRUE(fs::exists(folder_ / ".LOG.cbr.notes.tmp"));
}

// The temporary sits in the file's own folder and is named "." + file name + "." + process id +
// ".tmp"; writerOfTemporary gives that id back, and 0 for any name that breaks the pattern.
TEST(WholeFileTemporary, NamedAfterTheFileAndTheProcess) {
    EXPECT_EQ(wholeFileTemporary("a/b/DL1ABC.cbr", 42), "a/b/.DL1ABC.cbr.42.tmp");
    EXPECT_EQ(wholeFileTemporary("DL1ABC.cbr", 42), ".DL1ABC.cbr.42.tmp");
    EXPECT_EQ(writerOfTemporary(".DL1ABC.cbr.42.tmp", "DL1ABC.cbr"), 42);
    // In turn these have no id, a non-digit in the id, no leading dot, no dot before the id, text
    // after ".tmp", and another file's name.
    for (const char* entry : {".DL1ABC.cbr.tmp", ".DL1ABC.cbr.4x2.tmp", "DL1ABC.cbr.42.tmp",
                              ".DL1ABC.cbrx42.tmp", ".DL1ABC.cbr.42.tmpx", ".OTHER.cbr.42.tmp"}) {
        EXPECT_EQ(writerOfTemporary(entry, "DL1ABC.cbr"), 0) << entry;
    }
}

TEST(WholeFileOnAFullDisk, LeavesThePreviousFileWhole) {
    // The test needs a 64k file system; whyNot says why one could not be made, and the test is
    // then skipped.
    const test::SmallDisk disk("64k");
    if (!disk.whyNot().empty()) {
        GTEST_SKIP() << disk.whyNot();
    }
    const std::string file = (disk.path() / "LOG.cbr").string();
    const std::string previous(20'000, 'o');
    ASSERT_EQ(writeWholeFile(file, {previous}), "");
    // 20,000 old bytes and 60,000 new ones make 80,000, more than 64k (65,536), so the new copy
    // cannot be completed while the old file still exists.
    EXPECT_EQ(writeWholeFile(file, {std::string(60'000, 'n')}), "No space left on device");
    EXPECT_EQ(bytesOf(file), previous);
    // A failed write must also remove its partial temporary.
    EXPECT_EQ(entriesOf(disk.path()), std::vector<std::string>{"LOG.cbr"});
}

} // namespace
} // namespace stats::platform
