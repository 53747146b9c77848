// Faults of the folder the host runs in: each one leaves the plug-in answering exactly as in a
// healthy folder, telling the operator about every Cabrillo file, and losing nothing that was on
// disk before.
#include "tests/hardening/contest_in_child.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stats::test {
namespace {

namespace fs = std::filesystem;

// Bigger than the file size limit of the full-disk case, so that no rewrite of it fits.
const std::string kSettings = "[Settings]\r\nOperators=ON4SEED\r\nMode=SSB\r\nProvince=LGE\r\n"
                              "Padding=" +
                              std::string(2000, 'p') + "\r\n";
constexpr rlim_t kFileSizeLimit = 512;

const fs::path kSettingsFile = fs::path("Plugins") / "UBA_Spring.ini";
const fs::path kCabrilloFile = "DL1ABC.cbr";

bool isRoot() {
    return ::geteuid() == 0;
}

// For a child whose exports might block on a FIFO or a device: an export still blocked after
// this long ends the child with SIGALRM, which fails the test instead of never ending it.
void watchdog() {
    ::alarm(120);
}

struct Fault {
    const char* name;
    std::function<void()> apply; // in the child, in the test's folder
    bool cabrilloWritten;        // else the message says why the file was not produced
};

class FileSystemFaults : public ContestInChild {
  protected:
    void SetUp() override {
        ContestInChild::SetUp();
        writeBytes(settingsPath(), kSettings);
        healthy_ = playHealthy(kSettings);
        ASSERT_FALSE(healthy_.calls.empty());
    }

    // Plays the contest with the fault and checks what every fault has in common.
    Transcript playWith(const Fault& fault) {
        const Transcript faulty = playInChild(fault.apply);
        EXPECT_EQ(faulty.calls, healthy_.calls);
        EXPECT_EQ(faulty.messages.size(), healthy_.messages.size());
        for (const std::string& message : faulty.messages) {
            if (fault.cabrilloWritten) {
                EXPECT_EQ(message, "File produced: DL1ABC.cbr");
            } else {
                EXPECT_EQ(message.rfind("File not produced: DL1ABC.cbr: ", 0), 0u) << message;
            }
        }
        return faulty;
    }

    std::string healthyErrorLog() const { return readBytes(healthyFolder() / "err.txt"); }

    Transcript healthy_;
};

TEST_F(FileSystemFaults, HealthyRunWritesEveryFile) {
    // The yardstick of the other cases.
    EXPECT_EQ(healthy_.messages, std::vector<std::string>(2, "File produced: DL1ABC.cbr"));
    EXPECT_NE(healthyErrorLog().find("NO CONTEST BAND"), std::string::npos);
    EXPECT_NE(readBytes(healthyFolder() / kCabrilloFile).find("OPERATORS: ON4SEED\r\n"),
              std::string::npos);
}

TEST_F(FileSystemFaults, PluginsFolderMissing) {
    playWith({"no Plugins folder", [] { fs::remove_all("Plugins"); }, true});
    EXPECT_FALSE(fs::exists("Plugins")) << "the plug-in never creates the folder";
    EXPECT_EQ(errorLog(), healthyErrorLog());
    // Without settings the header falls back to the callsign.
    EXPECT_NE(readBytes(kCabrilloFile).find("OPERATORS: DL1ABC\r\n"), std::string::npos);
}

TEST_F(FileSystemFaults, SettingsFileReadOnly) {
    playWith({"read-only settings", [] { fs::permissions(kSettingsFile, fs::perms::owner_read); },
              true});
    EXPECT_EQ(settingsBytes(), kSettings);
    // Reads still work.
    EXPECT_NE(readBytes(kCabrilloFile).find("OPERATORS: ON4SEED\r\n"), std::string::npos);
}

TEST_F(FileSystemFaults, ErrorLogReadOnly) {
    playWith({"read-only err.txt",
              [] {
                  writeBytes("err.txt", "old\r\n");
                  fs::permissions("err.txt", fs::perms::owner_read);
              },
              true});
    // A file without write permission is read-only for root too, as on Windows.
    EXPECT_EQ(errorLog(), "old\r\n");
}

TEST_F(FileSystemFaults, ErrorLogIsAFolder) {
    playWith({"err.txt a folder", [] { fs::create_directory("err.txt"); }, true});
    EXPECT_TRUE(fs::is_directory("err.txt"));
}

// A FIFO or a device where the plug-in keeps a file counts as a file that cannot be read or
// written: no export waits for the other end of a FIFO or reads a device without end.
TEST_F(FileSystemFaults, SettingsFileIsAFifo) {
    playWith({"settings a FIFO",
              [] {
                  watchdog();
                  fs::remove(kSettingsFile);
                  ::mkfifo(kSettingsFile.c_str(), 0644);
              },
              true});
    EXPECT_EQ(fs::status(kSettingsFile).type(), fs::file_type::fifo);
    EXPECT_NE(readBytes(kCabrilloFile).find("OPERATORS: DL1ABC\r\n"), std::string::npos);
}

TEST_F(FileSystemFaults, SettingsFileIsADevice) {
    playWith({"settings a device",
              [] {
                  watchdog();
                  fs::remove(kSettingsFile);
                  // A terminal device: a read would wait for input that never comes.
                  fs::create_symlink("/dev/ptmx", kSettingsFile);
              },
              true});
    EXPECT_EQ(fs::read_symlink(kSettingsFile), "/dev/ptmx");
    EXPECT_NE(readBytes(kCabrilloFile).find("OPERATORS: DL1ABC\r\n"), std::string::npos);
}

// The zero device never ends: a read of it fills memory until an allocation fails, which takes
// the better part of a minute. A contest that is not over in 30 s fails the test.
TEST_F(FileSystemFaults, SettingsFileIsTheZeroDevice) {
    playWith({"settings the zero device",
              [] {
                  ::alarm(30);
                  fs::remove(kSettingsFile);
                  fs::create_symlink("/dev/zero", kSettingsFile);
              },
              true});
    EXPECT_EQ(fs::read_symlink(kSettingsFile), "/dev/zero");
}

// The plug-in's own files are never written through a symbolic link or in place of a FIFO: the
// link's target keeps its bytes, the FIFO stays, and the message says the file was not produced.
TEST_F(FileSystemFaults, CabrilloFileIsALinkOrAFifo) {
    const fs::path target = fs::absolute("elsewhere.txt");
    writeBytes(target, "not a log\n");
    playWith(
        {"Cabrillo file a link", [&target] { fs::create_symlink(target, kCabrilloFile); }, false});
    EXPECT_EQ(readBytes(target), "not a log\n");
    EXPECT_TRUE(fs::is_symlink(kCabrilloFile));
    fs::remove(kCabrilloFile);
    playWith({"Cabrillo file a FIFO",
              [] {
                  watchdog();
                  ::mkfifo(kCabrilloFile.c_str(), 0644);
              },
              false});
    EXPECT_EQ(fs::status(kCabrilloFile).type(), fs::file_type::fifo);
}

TEST_F(FileSystemFaults, ErrorLogIsALink) {
    const fs::path target = fs::absolute("elsewhere.txt");
    writeBytes(target, "not a log\n");
    playWith({"err.txt a link", [&target] { fs::create_symlink(target, "err.txt"); }, true});
    EXPECT_EQ(readBytes(target), "not a log\n");
    EXPECT_TRUE(fs::is_symlink("err.txt"));
}

TEST_F(FileSystemFaults, ErrorLogIsAFifo) {
    playWith({"err.txt a FIFO",
              [] {
                  watchdog();
                  ::mkfifo("err.txt", 0644);
              },
              true});
    EXPECT_EQ(fs::status("err.txt").type(), fs::file_type::fifo);
}

TEST_F(FileSystemFaults, CabrilloFolderReadOnly) {
    // Root writes into a read-only folder, so there a folder takes the Cabrillo file's name.
    playWith({"no Cabrillo file",
              [] {
                  if (isRoot()) {
                      fs::create_directory(kCabrilloFile);
                  } else {
                      fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
                  }
              },
              false});
    EXPECT_FALSE(fs::is_regular_file(kCabrilloFile));
}

TEST_F(FileSystemFaults, DiskFull) {
    // Every file may grow to 512 bytes and no further; a write beyond fails with EFBIG. The
    // Cabrillo file of an earlier run stays whole.
    const std::string earlierCabrillo = readBytes(healthyFolder() / kCabrilloFile);
    playWith({"disk full",
              [&earlierCabrillo] {
                  writeBytes(kCabrilloFile, earlierCabrillo);
                  std::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{kFileSizeLimit, kFileSizeLimit};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
              },
              false});
    EXPECT_EQ(settingsBytes(), kSettings) << "the settings file must stay whole";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator("Plugins")) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"UBA_Spring.ini"}) << "no temporary file left";
    EXPECT_LE(fs::file_size("err.txt"), kFileSizeLimit);
    EXPECT_EQ(readBytes(kCabrilloFile), earlierCabrillo);
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

} // namespace
} // namespace stats::test
