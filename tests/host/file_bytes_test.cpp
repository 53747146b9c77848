// The mapped log: its bytes as the file holds them, pages given back without a byte lost, and a
// file cut short under the mapping read as zeros and reported instead of ending the process.
#include "host/file_bytes.h"
#include "host/input_error.h"
#include "host/log_file.h"
#include "tests/host/ubaspring_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

// Binary mode writes the bytes unchanged. The temporary stream is flushed and closed at the end of
// the statement, before the file is mapped.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The kernel's page size, the unit in which these tests step through the mapping and truncate the
// file.
std::size_t pageSize() {
    return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(MappedFile, BytesStayReadableAfterTheirPagesAreGivenBack) {
    const TempFolder folder;
    // 5 MiB of a 23-letter cycle, so a page read back at the wrong offset shows different letters.
    // Releasing before an offset that is not page-aligned must still leave every byte equal.
    std::string bytes(5 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>('a' + i % 23);
    }
    writeFile(folder.path() / "log", bytes);
    MappedFile file(folder.path() / "log");
    ASSERT_TRUE(file.isOpen()) << file.error();
    file.releaseBefore((3 << 20) + 17);
    EXPECT_TRUE(file.bytes() == bytes);
    EXPECT_FALSE(file.cutShort());
}

// The memory of this process that the mapping at address holds, from /proc/self/smaps.
std::size_t residentBytesOf(const void* address) {
    // Each "begin-end " line starts a mapping and records whether address lies inside it. The
    // first "Rss:" line within that mapping gives its resident size in kB.
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long begin = 0;
        unsigned long end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2) {
            const auto at = reinterpret_cast<unsigned long>(address);
            inside = at >= begin && at < end;
        } else if (std::size_t kilobytes = 0;
                   inside && std::sscanf(line.c_str(), "Rss: %zu kB", &kilobytes) == 1) {
            return kilobytes * 1024;
        }
    }
    // Reached only when no mapping holding address has an Rss line.
    ADD_FAILURE() << "no mapping at " << address;
    return 0;
}

TEST(MappedFile, EveryPassGivesItsPagesBack) {
    const TempFolder folder;
    constexpr std::size_t kSize = 8 << 20;
    writeFile(folder.path() / "log", std::string(kSize, 'x'));
    MappedFile file(folder.path() / "log");
    ASSERT_TRUE(file.isOpen()) << file.error();
    // Each pass reads one byte per page and releases everything before it. Resident memory must
    // stay well below the 8 MiB file, and the second pass shows that released pages fault back in
    // and are released again.
    for (int pass = 1; pass <= 2; ++pass) {
        std::size_t read = 0;
        for (std::size_t at = 0; at < kSize; at += pageSize()) {
            read += file.bytes()[at] == 'x' ? 1 : 0;
            file.releaseBefore(at);
        }
        EXPECT_EQ(read, kSize / pageSize());
        // The 3 MiB bound leaves room for the pages not yet released while still failing if the
        // whole file stayed resident.
        EXPECT_LT(residentBytesOf(file.bytes().data()), std::size_t{3} << 20) << "pass " << pass;
    }
}

TEST(MappedFile, FileCutShortUnderTheMappingReadsAsZerosAndIsReported) {
    const TempFolder folder;
    const fs::path path = folder.path() / "log";
    writeFile(path, std::string(4 * pageSize() + 100, 'x'));
    MappedFile file(path);
    ASSERT_TRUE(file.isOpen()) << file.error();
    // The file shrinks to one page after it was mapped, while the mapping still spans the old
    // length of four pages plus 100 bytes.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(pageSize())), 0);
    EXPECT_EQ(file.bytes()[pageSize() - 1], 'x');
    // cutShort turns true only once a byte past the new end has been read, so this check must come
    // before that read.
    EXPECT_FALSE(file.cutShort());
    EXPECT_EQ(file.bytes()[3 * pageSize()], '\0'); // past the new end: no longer in the file
    EXPECT_TRUE(file.cutShort());
    // The tail past the new end reads as zeros, while the start of the file is unaffected.
    EXPECT_EQ(file.bytes().back(), '\0');
    EXPECT_EQ(file.bytes()[0], 'x');
}

TEST(MappedFile, EmptyFileAndWhatIsNoFile) {
    const TempFolder folder;
    writeFile(folder.path() / "empty", "");
    const MappedFile empty(folder.path() / "empty");
    EXPECT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.bytes().empty());
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    // A FIFO, a directory and a missing path each fail to open, each with its own error text. The
    // last two are the system's error messages.
    EXPECT_EQ(MappedFile(folder.path() / "fifo").error(), "a FIFO, not a file");
    EXPECT_EQ(MappedFile(folder.path()).error(), "Is a directory");
    EXPECT_EQ(MappedFile(folder.path() / "none").error(), "No such file or directory");
}

TEST(LogFile, LogCutShortDuringAPassEndsItWithInputError) {
    const TempFolder folder;
    const fs::path path = folder.path() / "log.adi";
    std::string log;
    constexpr std::size_t kRecords = 20'000;
    for (std::size_t i = 0; i < kRecords; ++i) {
        log += "<CALL:6>ON4AAA <BAND:3>80m <MODE:2>CW <STX_STRING:3>001 <SRX_STRING:7>002 LGE "
               "<STATION_CALLSIGN:6>DL2HBX <EOR>\n";
    }
    writeFile(path, log);
    Options options;
    options.logPath = path.string();
    // open reads the own call before the truncation below, so the file starts out whole.
    const std::unique_ptr<LogFile> file = LogFile::open(options);
    EXPECT_EQ(file->ownCall(), "DL2HBX");

    // Cutting the log to half its size during the pass must stop it with an InputError that names
    // the file, not a fault.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(log.size() / 2)), 0);
    std::size_t taken = 0;
    try {
        file->forEachQso([](std::string_view) { return std::string(); }, {},
                         [&taken](QsoFields&, std::size_t) { ++taken; });
        ADD_FAILURE() << "the pass went on over a file cut short";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find("log.adi became shorter while it was read"),
                  std::string::npos)
            << error.what();
    }
    // Records are equal in size, so about half of the 20,000 were taken before the cut. The bounds
    // of a third and two thirds allow for page granularity.
    EXPECT_GT(taken, kRecords / 3);
    EXPECT_LT(taken, kRecords * 2 / 3);
}

} // namespace
} // namespace ubaspring::test
