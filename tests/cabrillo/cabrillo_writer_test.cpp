// The Cabrillo file as the result request writes it, compared byte for byte.
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"
#include "tests/support/scripted_dialog.h"

#include <filesystem>

namespace stats::test {
namespace {

// The fixed time given to the 2m and 6m QSOs below.
constexpr COleDateTime k0830{42442.354166666667, 0}; // 2016-03-13 08:30

class CabrilloFileTest : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        dialog.install(plugin());
        messages.install(plugin());
    }

    // Reads the whole Cabrillo file as bytes; by default it is named after the callsign passed to
    // reset.
    std::string cabrillo(const std::string& name = "DL1ABC.cbr") const {
        return readBytes(folder() / name);
    }

    ScriptedDialog dialog;
    MessageLog messages;
};

// A foreign SSB station edits its header and logs four QSOs on three bands, one a dupe. Both
// result requests must give the same golden file.
TEST_F(CabrilloFileTest, ForeignStationWithEditedHeaderAndTwoResultRequests) {
    setSetting("Mode", "SSB");
    dialog.typed = {{STATS_HEADER_CALLSIGN, "DL1ABC/P"},
                    {STATS_HEADER_NAME, "Hans Meier"},
                    {STATS_HEADER_ADDRESS, "Hauptstr. 1"},
                    {STATS_HEADER_ADDRESS_CITY, "Bonn"},
                    {STATS_HEADER_ADDRESS_STATE_PROVINCE, "NRW"},
                    {STATS_HEADER_ADDRESS_POSTALCODE, "53111"},
                    {STATS_HEADER_ADDRESS_COUNTRY, "Germany"},
                    {STATS_HEADER_EMAIL, "dl1abc@example.org"},
                    {STATS_HEADER_SOAPBOX, "First line\r\nSecond line"},
                    {STATS_HEADER_CATEGORY_POWER, "LOW"},
                    {STATS_HEADER_CLAIMED, "999"},
                    {STATS_HEADER_OPERATORS, "DL1ABC DL2XYZ"}};
    reset("DL", 1, "DL1ABC");

    // Fields not given take the fixture's defaults; add answers 1 for every QSO, the dupe
    // included.
    ASSERT_EQ(add({.mode = "SSB", .rstSent = "59", .rstReceived = "59"}), 1);
    ASSERT_EQ(add({.call = "ON4BBB",
                   .time = k0830,
                   .frequencyHz = 144'300'000,
                   .mode = "FM",
                   .exchangeSent = "002",
                   .exchangeReceived = "12 acc",
                   .band = "2m"}),
              1);
    ASSERT_EQ(add({.mode = "SSB", .exchangeSent = "003", .exchangeReceived = "3LGE"}), 1); // dupe
    // The 6m QSO sets no mode, so it keeps the default.
    ASSERT_EQ(add({.call = "ON4CCC",
                   .time = k0830,
                   .frequencyHz = 50'100'000,
                   .exchangeSent = "004",
                   .exchangeReceived = "7 gnt",
                   .band = "6m"}),
              1);

    // The file is named after the callsign given to the contest start, not the edited one, and a
    // second request writes each QSO once again, not twice.
    for (int request = 0; request < 2; ++request) {
        SCOPED_TRACE(request);
        int done = 0;
        // The request reports through done; the test expects -1 there.
        result(&done);
        EXPECT_EQ(done, -1);
        EXPECT_EQ(cabrillo(), golden("cabrillo/foreign_ssb_edited.cbr"));
    }
    // Each request shows one message, and the caption is Output.
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"File produced: DL1ABC.cbr", "File produced: DL1ABC.cbr"}));
    EXPECT_EQ(messages.captions.front(), "Output");
}

// A Belgian CW station with province and address stored, whose header dialog is confirmed without
// edits. The stored values therefore reach the file.
TEST_F(CabrilloFileTest, BelgianStationInCwWithUntouchedHeader) {
    setSetting("Mode", "CW");
    setSetting("Province", "ACC");
    setSetting("Name", "Jan Peeters");
    setSetting("Address", "Kerkstraat 1");
    setSetting("Address_City", "Gent");
    setSetting("Address_PostalCode", "9000");
    setSetting("Address_Country", "Belgium");
    setSetting("Email", "on4xyz@example.be");
    reset("ON", 1, "ON4XYZ");

    // The reports follow the contest's mode, not the QSO's: the SSB QSO also carries 599.
    ASSERT_EQ(add({.ownCall = "ON4XYZ", .exchangeReceived = "5lge"}), 1);
    // The prefix DL marks this as a foreign contact for the Belgian station.
    ASSERT_EQ(add({.ownCall = "ON4XYZ",
                   .call = "DL1ABC",
                   .mode = "SSB",
                   .exchangeSent = "002",
                   .exchangeReceived = "14",
                   .prefix = "DL"}),
              1);
    result();
    EXPECT_EQ(cabrillo("ON4XYZ.cbr"), golden("cabrillo/belgian_cw_untouched.cbr"));
}

// Cancel keeps the stored operators, name and soapbox, and leaves defaults for the rest; an empty
// log still gives a complete file.
TEST_F(CabrilloFileTest, CancelledHeaderWithEmptyLogKeepsStoredValuesAndDefaults) {
    setSetting("Operators", "ON4XYZ ON4QQQ");
    setSetting("Name", "Jan Peeters");
    setSetting("SoapBox", "Line one<CR><LF>Line two");
    setSetting("Mode", "SSB");
    dialog.confirm = false;
    dialog.typed = {{STATS_HEADER_NAME, "Not kept"}, {STATS_HEADER_CATEGORY_OPERATOR, "CHECKLOG"}};
    reset("DL", 1, "DL1ABC");

    result();
    // Without OK nothing is saved, yet each line of the loaded soapbox is a SOAPBOX line.
    EXPECT_EQ(cabrillo(), golden("cabrillo/cancelled_empty_log.cbr"));
}

// One QSO line in each of the four formats: Belgian or foreign station, CW contest or not.
struct LineCase {
    // Gives the instance its test name and its printed form.
    const char* name;
    const char* ownPrefix;
    const char* storedMode;
    Qso qso;
    const char* line;
};

// gtest calls this to print a parameter, so a failure shows the case's name instead of its bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

// Reuses the file fixture, so each case gets a scripted dialog and a message log of its own.
class QsoLineTest : public CabrilloFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(QsoLineTest, HasItsColumnsAndReports) {
    const LineCase& c = GetParam();
    setSetting("Mode", c.storedMode);
    setSetting("Province", "ACC");
    reset(c.ownPrefix, 1, "DL1ABC");
    ASSERT_EQ(add(c.qso), 1);
    result();
    const std::string file = cabrillo();
    // The compared text runs from the first QSO line up to END-OF-LOG, so it holds just the one
    // QSO line.
    const std::size_t at = file.find("QSO: ");
    ASSERT_NE(at, std::string::npos) << file;
    // Each expected line below gives the frequency in kHz and maps FM and SSB to PH. The reports
    // are 599 only under a stored CW mode. The own section follows the sent exchange only for the
    // Belgian prefix, and a null time leaves out the date and time.
    EXPECT_EQ(file.substr(at, file.find("END-OF-LOG:") - at), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, QsoLineTest,
    ::testing::Values(
        LineCase{
            "ForeignCw",
            "DL",
            "CW",
            {.mode = "SSB"},
            "QSO:  3550 PH 2016-03-13 0705 DL1ABC        599 001    ON4AAA        599 001 LGE\r\n"},
        LineCase{
            "ForeignSsbCwQso",
            "DL",
            "SSB",
            {},
            "QSO:  3550 CW 2016-03-13 0705 DL1ABC        59  001    ON4AAA        59  001 LGE\r\n"},
        LineCase{"BelgianSsb",
                 "ON",
                 "SSB",
                 {.mode = "FM"},
                 "QSO:  3550 PH 2016-03-13 0705 DL1ABC        59  001 ACC ON4AAA        59  001 "
                 "LGE\r\n"},
        // Fields longer than their columns are never cut; they push the rest to the right.
        LineCase{"LongFieldsAndNullTime",
                 "DL",
                 "CW",
                 {.call = "ON4ABCDEFGHIJ/P",
                  .time = COleDateTime{0.0, 2},
                  .frequencyHz = 144'050'000,
                  .exchangeSent = "123456",
                  .band = "2m"},
                 "QSO: 144050 CW  DL1ABC        599 123456  ON4ABCDEFGHIJ/P  599 001 LGE\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each failed attempt must leave a message with the system's reason. The final run, with the path
// free again, succeeds.
TEST_F(CabrilloFileTest, FileThatCannotBeWrittenIsReportedWithTheSystemsReason) {
    reset("DL", 1, "DL1ABC");
    const std::filesystem::path file = folder() / "DL1ABC.cbr";

    // A folder at the file's path makes the write fail with "Is a directory".
    std::filesystem::create_directory(file);
    result();
    std::filesystem::remove(file);
    // A link is never written through, even to a device that would take every byte.
    std::filesystem::create_symlink("/dev/full", file);
    result();
    std::filesystem::remove(file);
    // A file without write permission is read-only, for root too, and keeps its bytes.
    writeBytes(file, "earlier\r\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    result();
    EXPECT_EQ(readBytes(file), "earlier\r\n");
    std::filesystem::remove(file);
    // Nothing is left at the path now, so the file is produced.
    result();

    EXPECT_EQ(messages.texts, (std::vector<std::string>{
                                  "File not produced: DL1ABC.cbr: Is a directory",
                                  "File not produced: DL1ABC.cbr: a symbolic link, not a file",
                                  "File not produced: DL1ABC.cbr: Permission denied",
                                  "File produced: DL1ABC.cbr"}));
}

// The callsign becomes a file name. Path separators, reserved characters and control bytes turn
// into _, and surrounding blanks are dropped. An empty or blank callsign becomes KOVA. Device
// names such as CON or com1 get _ before any dot, while longer names like CONTEST do not.
TEST_F(CabrilloFileTest, FileNameCanNameNothingButAFileInTheCurrentFolder) {
    const struct {
        const char* callsign;
        const char* fileName;
    } cases[] = {
        {"ON4ABC/P", "ON4ABC_P.cbr"},
        {"PA\\ON4ABC", "PA_ON4ABC.cbr"},
        {"  DL1ABC\t", "DL1ABC.cbr"},
        {"", "KOVA.cbr"},
        {"   ", "KOVA.cbr"},
        {"A:B*C?D\"E<F>G|H", "A_B_C_D_E_F_G_H.cbr"},
        {"DL1\x01"
         "ABC",
         "DL1_ABC.cbr"},
        {"..\\..\\X", ".._.._X.cbr"},
        {"CON", "CON_.cbr"},
        {"com1", "com1_.cbr"},
        {"NUL.X", "NUL_.X.cbr"},
        {"CONTEST", "CONTEST.cbr"},
    };
    // The messages are cleared each round, so each result's single message is checked alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callsign);
        messages.texts.clear();
        reset("DL", 1, c.callsign);
        result();
        ASSERT_EQ(messages.texts,
                  std::vector<std::string>{std::string("File produced: ") + c.fileName});
        // The header keeps the callsign exactly as it was given.
        EXPECT_NE(cabrillo(c.fileName).find(std::string("\r\nCALLSIGN: ") + c.callsign + "\r\n"),
                  std::string::npos);
        // Removed each round, so the listing below shows whether anything else was written.
        std::filesystem::remove(folder() / c.fileName);
    }
    // Nothing was written anywhere but as the named files in this folder.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // Only the fixture's own entries remain; no produced file, renamed or not, was left behind.
    EXPECT_EQ(left, (std::vector<std::string>{"Plugins", "Stats.so", "err.txt"}));
}

} // namespace
} // namespace stats::test
