// Whole runs of ubaspring that show the log read as a stream: line and record numbers past the
// steps in which the host gives memory back, the Cabrillo header filled from a quiet pass over the
// log, and a result that cannot be written.
#include "tests/host/ubaspring_process.h"

#include "host/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A call of its own for every QSO, so that the plug-in finds no duplicate.
std::string callOf(std::size_t i) {
    return std::string("ON4") + static_cast<char>('A' + i / 676 % 26) +
           static_cast<char>('A' + i / 26 % 26) + static_cast<char>('A' + i % 26);
}

TEST(LongLog, ProblemsKeepTheirLineAndRecordPastTheStepsWhereMemoryIsGivenBack) {
    const TempFolder folder;
    // Two lines a record after a header of two, 2.6 MB in all; the last record has no <EOR>.
    constexpr std::size_t kRecords = 15'000;
    std::string log = "Long log\n<EOH>\n";
    for (std::size_t n = 1; n <= kRecords; ++n) {
        const bool badDate = n == 4'000 || n == 14'999;
        log += "<CALL:7>" + callOf(n) + " <BAND:3>80m <MODE:2>CW <STX_STRING:3>001 " +
               "<SRX_STRING:7>014 LGE <STATION_CALLSIGN:6>DL2HBX <QSO_DATE:8>" +
               (badDate ? "20250230" : "20250309") + " <TIME_ON:4>0705\n<FREQ:5>3.535 " +
               (n < kRecords ? "<EOR>\n" : "\n");
    }
    writeFile(folder.path() / "log.adi", log);
    const ProcessResult run = runUbaspring({"score", "log.adi"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string badDate =
        ": QSO_DATE 20250230 TIME_ON 0705 is not a date and time that exists; passed as an "
        "invalid date\n";
    EXPECT_NE(run.err.find("log.adi:8001: record 4000" + badDate), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("log.adi:29999: record 14999" + badDate), std::string::npos);
    EXPECT_NE(run.err.find("log.adi:30001: the last record has no <EOR>; read as it is\n"),
              std::string::npos);
    EXPECT_NE(run.err.find("15000 QSOs read, 15000 stored, 0 rejected"), std::string::npos);
}

// A sparse log whose first record stands after 2 GB of nothing (a file system's zero fill): the
// search for it holds none of those gigabytes, and the record keeps its line number.
TEST(LongLog, ASparseLogIsSearchedForItsFirstRecordWithoutHoldingIt) {
    const TempFolder folder;
    const fs::path log = folder.path() / "sparse.adi";
    constexpr std::uintmax_t kHole = std::uintmax_t{2} << 30;
    writeFile(log, "");
    fs::resize_file(log, kHole);
    std::ofstream(log, std::ios::binary | std::ios::app)
        << "\n<CALL:6>ON4LGV <BAND:3>80m <MODE:2>CW <STX:1>1 <SRX_STRING:7>014 LGE "
           "<STATION_CALLSIGN:6>DL2HBX <QSO_DATE:8>20250230 <TIME_ON:4>0705 <EOR>\n";
    const ProcessResult run = runUbaspring({"score", "sparse.adi"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("sparse.adi:2: record 1: QSO_DATE 20250230"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("1 QSOs read, 1 stored"), std::string::npos) << run.err;
    EXPECT_LT(run.peakKilobytes, 200 * 1024) << "kilobytes held at once";
}

// The same QSOs as an ADIF export and as a Cabrillo log: two count, on 80m and 2m in CW; the
// last two do not (no exchange received, 40m).
struct LogCase {
    const char* name;
    const char* file;
    std::string bytes;
};

void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

class CabrilloHeader : public ::testing::TestWithParam<LogCase> {};

TEST_P(CabrilloHeader, BandsAndModeComeFromTheQsosThatCount) {
    const TempFolder folder;
    writeFile(folder.path() / GetParam().file, GetParam().bytes);
    const ProcessResult run = runUbaspring(
        {"score", GetParam().file, "--call", "DL2HBX", "--cabrillo", "--yes"}, folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("4 QSOs read, 2 stored, 2 rejected"), std::string::npos) << run.err;
    const std::string cabrillo = readFileBytes(folder.path() / "DL2HBX.cbr").bytes.value_or("");
    // The mode of the last QSO stored, CW, not that of the last QSO of the log.
    EXPECT_NE(cabrillo.find("CATEGORY-OPERATOR: SINGLE-OP ALL BANDS HIGH\r\n"), std::string::npos)
        << cabrillo;
    EXPECT_NE(cabrillo.find("QSO: 144050 CW 2025-03-09 0702 DL2HBX        599 002    ON4AAB"),
              std::string::npos)
        << cabrillo;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CabrilloHeader,
    ::testing::Values(
        LogCase{"Adif", "log.adi",
                "<CALL:6>ON4AAA<BAND:3>80m<FREQ:5>3.531<MODE:2>CW<QSO_DATE:8>20250309"
                "<TIME_ON:4>0701<STX_STRING:3>001<SRX_STRING:7>014 LGE<EOR>\n"
                "<CALL:6>ON4AAB<BAND:2>2m<FREQ:6>144.05<MODE:2>CW<QSO_DATE:8>20250309"
                "<TIME_ON:4>0702<STX_STRING:3>002<SRX_STRING:7>015 LGE<EOR>\n"
                "<CALL:6>ON4AAC<BAND:2>2m<FREQ:6>144.30<MODE:3>SSB<QSO_DATE:8>20250309"
                "<TIME_ON:4>0703<STX_STRING:3>003<EOR>\n"
                "<CALL:6>ON4AAD<BAND:3>40m<FREQ:5>7.050<MODE:3>SSB<QSO_DATE:8>20250309"
                "<TIME_ON:4>0704<STX_STRING:3>004<SRX_STRING:7>016 LGE<EOR>\n"},
        LogCase{"Cabrillo", "log.cbr",
                "START-OF-LOG: 3.0\nCALLSIGN: DL2HBX\n"
                "QSO: 3531 CW 2025-03-09 0701 DL2HBX 599 001 ON4AAA 599 014 LGE\n"
                "QSO: 144050 CW 2025-03-09 0702 DL2HBX 599 002 ON4AAB 599 015 LGE\n"
                "QSO: 144300 PH 2025-03-09 0703 DL2HBX 59 003 ON4AAC\n"
                "QSO: 7050 PH 2025-03-09 0704 DL2HBX 59 004 ON4AAD 59 016 LGE\n"
                "END-OF-LOG:\n"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// Standard output on a full disk: the result is lost, and the exit status says so.
TEST(Output, ResultThatCannotBeWrittenExitsOne) {
    const TempFolder folder;
    writeFile(folder.path() / "log.adi",
              "<CALL:6>ON4AAA<BAND:3>80m<MODE:2>CW<STX_STRING:3>001<SRX_STRING:7>014 LGE"
              "<STATION_CALLSIGN:6>DL2HBX<EOR>\n");
    // Paths of the build and of the temporary folder hold no quote.
    const int status =
        std::system(("cd '" + folder.path().string() +
                     "' && '" UBASPRING_PATH "' score log.adi </dev/null >/dev/full 2>stderr")
                        .c_str());
    const std::string err = readFileBytes(folder.path() / "stderr").bytes.value_or("");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_NE(err.find("ubaspring: the result could not be written: No space left on device"),
              std::string::npos)
        << err;
}

} // namespace
} // namespace ubaspring::test
