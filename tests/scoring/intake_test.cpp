// QSO intake through AddData0: the hard rules, the findings in err.txt, duplicates, what is
// stored.
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

namespace stats::test {
namespace {

// Resetting before each test starts a fresh err.txt with its heading line, which errorLines
// subtracts.
class Intake : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        reset();
    }
    // The last line of err.txt, without its line end.
    std::string lastFinding() const {
        const std::string log = errorLog();
        const std::size_t end = log.rfind("\r\n");
        // The line end before the last one marks the last line's start; with "H\r\nA\r\nB\r\n" end
        // is 7, start is 4, and substr(6, 1) gives "B". The log needs at least two line ends.
        const std::size_t start = log.rfind("\r\n", end - 1);
        return log.substr(start + 2, end - start - 2);
    }
    // One QSO per exchange, each from a Belgian station of its own; every one is stored without
    // a finding.
    void addFromBelgianStations(std::initializer_list<const char*> exchanges) {
        for (const char* exchange : exchanges) {
            Qso qso;
            // Prefixing each exchange with "ON4" gives every QSO its own call, so none is a
            // duplicate.
            qso.call = std::string("ON4") + exchange;
            qso.exchangeReceived = exchange;
            EXPECT_EQ(add(qso), 1) << exchange;
        }
        EXPECT_EQ(errorLines(), 0) << errorLog();
    }
    int errorLines() const {
        int lines = 0;
        // Counts line ends; the heading and one finding make 2, reported as 1.
        for (std::size_t at = 0; (at = errorLog().find("\r\n", at)) != std::string::npos; at += 2) {
            ++lines;
        }
        return lines - 1; // the heading
    }
};

struct RejectCase {
    const char* band;
    const char* mode;
    const char* exchangeSent;
    const char* exchangeReceived;
    // closing is the expected end of the single finding line; the start shows the QSO.
    const char* closing;

    friend void PrintTo(const RejectCase& c, std::ostream* out) {
        *out << c.band << " " << c.mode << " '" << c.exchangeSent << "' '" << c.exchangeReceived
             << "'";
    }
};

class IntakeRejects : public Intake, public ::testing::WithParamInterface<RejectCase> {};

TEST_P(IntakeRejects, WithOneFindingAndNothingStored) {
    const RejectCase& c = GetParam();
    // Setting Mode first shows that a rejected QSO writes no mode, where a stored one does.
    setSetting("Mode", "before");
    Qso qso;
    qso.band = c.band;
    qso.mode = c.mode;
    qso.exchangeSent = c.exchangeSent;
    qso.exchangeReceived = c.exchangeReceived;
    EXPECT_EQ(add(qso), 0);
    EXPECT_EQ(errorLines(), 1);
    const std::string line = lastFinding();
    EXPECT_EQ(line.substr(line.size() - std::string(c.closing).size()), c.closing) << line;
    EXPECT_EQ(setting("Mode"), "before");
    // No band row: nothing was stored and the band was not listed.
    EXPECT_NE(result().find("UBA Section\r\nTotal\t 0\t 0\t    0\r\n"), std::string::npos);
}

// Case matters for band and mode ("80M", "cw"). Band is checked before mode ("40m RTTY"), and mode
// before the exchanges ("6m RTTY" with both empty). An empty sent exchange also gives NO RX
// NUMBER.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntakeRejects,
    ::testing::Values(RejectCase{"80M", "CW", "001", "001 LGE", "   NO CONTEST BAND !!!"},
                      RejectCase{"40m", "RTTY", "001", "001 LGE", "   NO CONTEST BAND !!!"},
                      RejectCase{"", "CW", "001", "001 LGE", "   NO CONTEST BAND !!!"},
                      RejectCase{"80m", "cw", "001", "001 LGE", "   NO TEST MODE !!!"},
                      RejectCase{"80m", "USB", "001", "001 LGE", "   NO TEST MODE !!!"},
                      RejectCase{"6m", "RTTY", "", "", "   NO TEST MODE !!!"},
                      RejectCase{"80m", "CW", "", "001 LGE", "   NO RX NUMBER !!!"},
                      RejectCase{"2m", "FM", "001", "", "   NO RX NUMBER !!!"}));

// The golden file fixes err.txt byte for byte: the 40m QSO is rejected, then an unacceptable
// section, a duplicate and a stored SSB QSO follow.
TEST_F(Intake, ErrorLogLinesShowTheQsoAsPassed) {
    Qso qso;
    qso.frequencyHz = 7'012'999; // whole kHz only
    qso.band = "40m";
    qso.rstSent = "";
    EXPECT_EQ(add(qso), 0);
    qso = Qso{};
    qso.call = "ON4ZZZ";
    qso.exchangeReceived = "001 XYZ";
    qso.time = COleDateTime{0, 2}; // null date: empty date text
    EXPECT_EQ(add(qso), 1);
    qso.exchangeReceived = "2 lge";
    qso.time = COleDateTime{0, 1};
    EXPECT_EQ(add(qso), 1); // a duplicate of the QSO before
    qso.time.reset();       // no date-time at all reads as null
    qso.mode = "SSB";
    qso.frequencyHz = 3'700'000;
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(errorLog(), golden("scoring/intake-err.txt"));
}

// Each new copy adds one DUPE line per earlier copy: 0, then 1, then 2, making 3, while the 80m
// row still shows one QSO.
TEST_F(Intake, EveryEarlierSameQsoAddsADupeLine) {
    Qso qso;
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(errorLines(), 1);
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(errorLines(), 3);
    EXPECT_EQ(lastFinding().substr(lastFinding().size() - 11), "   DUPE !!!");
    EXPECT_NE(result().find("80m\t 1\t 3\t    1\r\n"), std::string::npos);
}

// Changing the band, the mode or the call's case each gives a new QSO, so 80m holds three QSOs and
// 6m one.
TEST_F(Intake, DuplicatesNeedTheSameCallBandAndMode) {
    Qso qso;
    add(qso);
    for (auto change : {+[](Qso& q) { q.band = "6m"; }, +[](Qso& q) { q.mode = "SSB"; },
                        +[](Qso& q) { q.call = "on4aaa"; }}) {
        Qso other = qso;
        change(other);
        EXPECT_EQ(add(other), 1);
    }
    // Exchanges, prefix, frequency and time take no part.
    Qso again = qso;
    again.exchangeReceived = "099 ACC";
    again.frequencyHz = 3'510'000;
    again.time = COleDateTime{42443.0, 0};
    add(again);
    // Only the copy that differs in nothing but its exchange, frequency and time adds a DUPE line.
    EXPECT_EQ(errorLines(), 1);
    const std::string text = result();
    EXPECT_NE(text.find("80m\t 3\t 9\t    1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("6m\t 1\t 3\t    1\r\n"), std::string::npos) << text;
}

TEST_F(Intake, StoredQsoWritesItsModeToTheSettings) {
    setSetting("Mode", "CW");
    Qso qso;
    qso.mode = "SSB";
    add(qso);
    EXPECT_EQ(setting("Mode"), "SSB");
}

TEST_F(Intake, UnacceptableSectionIsStoredWithoutMultiplier) {
    Qso qso;
    qso.exchangeReceived = "001 XYZ";
    // An unacceptable section still stores the QSO, with a finding, and the 80m row shows no
    // multiplier.
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(lastFinding().substr(lastFinding().size() - 40),
              "  XYZ  UBA section is not acceptable !!!");
    EXPECT_NE(result().find("80m\t 1\t 3\t    0\r\n"), std::string::npos);
}

TEST_F(Intake, TwoLetterAndRunTogetherSectionsCount) {
    // Real exchanges: a four-digit serial, the sections RK and SE, a serial run into its section.
    addFromBelgianStations({"1 RK", "12RK", "1234SE", "12lge"});
    // Four QSOs give three multipliers, because RK counts once, beside SE and LGE.
    EXPECT_NE(result().find("80m\t 4\t 12\t    3\r\n"), std::string::npos);
}

TEST_F(Intake, TheNewestUbaSectionsAreMultipliersLikeAnyOther) {
    // "123 ara" counts too, because the section is looked up in upper case.
    addFromBelgianStations({"012 OBR", "7PHI", "123 ara"});
    EXPECT_NE(result().find("80m\t 3\t 9\t    3\r\n"), std::string::npos);
    // The call check knows them too: worked on 80m, still new on 6m.
    EXPECT_EQ(check({.call = "ON4ZZZ", .exchange = "5 OBR"}), 1);
    EXPECT_EQ(check({.call = "ON4ZZZ", .band = "6m", .secondBand = "6m", .exchange = "5 PHI"}), 2);
}

TEST_F(Intake, SectionsCountOnlyForBelgianStations) {
    Qso qso;
    qso.call = "DL2AA";
    qso.prefix = "DL";
    // With the prefix DL the exchange is not read as a section, so there is no finding and no
    // multiplier.
    qso.exchangeReceived = "5LGE"; // a serial from abroad, whatever it looks like
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(errorLines(), 0);
    EXPECT_NE(result().find("80m\t 1\t 3\t    0\r\n"), std::string::npos);
}

TEST_F(Intake, SicilyAndSardiniaCountAsItalyForABelgianStation) {
    reset("ON");
    const char* prefixes[] = {"I", "IT9", "IG9", "IT9A"};
    for (const char* prefix : prefixes) {
        Qso qso;
        qso.call = std::string(prefix) + "ZZZ";
        qso.prefix = prefix;
        qso.exchangeReceived = "12";
        add(qso);
    }
    // I, IT9 and IG9 are one multiplier; IT9A is another.
    EXPECT_NE(result().find("80m\t 4\t 12\t 2\r\n"), std::string::npos);
}

TEST_F(Intake, WithoutAResetLinesGoToAnErrorLogWithoutHeading) {
    // Without err.txt there is no heading, and the first line is the QSO's own.
    std::filesystem::remove("err.txt");
    Qso qso;
    qso.band = "40m";
    add(qso);
    EXPECT_EQ(errorLog().substr(0, 6), "QSO:  ");
}

TEST_F(Intake, AnErrorLogThatCannotBeOpenedChangesNothingElse) {
    std::filesystem::remove("err.txt");
    // A folder in the place of err.txt means no finding can be written, yet storing, duplicates
    // and rejection all work as before.
    std::filesystem::create_directory("err.txt");
    Qso qso;
    EXPECT_EQ(add(qso), 1);
    EXPECT_EQ(add(qso), 1);
    qso.band = "40m";
    EXPECT_EQ(add(qso), 0);
    EXPECT_NE(result().find("80m\t 1\t 3\t    1\r\n"), std::string::npos);
}

TEST_F(Intake, TheHostMayReuseItsBuffersAfterTheCall) {
    char call[] = "ON4AAA";
    char band[] = "80m";
    COleDateTime time{42442.3, 0};
    plugin().AddData0("DL1ABC", call, &time, nullptr, nullptr, nullptr, 0, 3550000, "CW", "599",
                      "599", "001", "001 LGE", "", "", "", "", "", "", "", "", "", "ON", 0, 0, 0, 0,
                      0, "", "", "", band, "");
    // Changing the host's buffers after the call must not touch the stored QSO, which must hold
    // copies of its own.
    call[0] = 'X';
    band[0] = '4';
    Qso qso;
    // The default QSO, ON4AAA on 80m, still matches what was stored before the buffers changed, so
    // a DUPE line shows the copy.
    add(qso); // still a duplicate of the stored copy
    EXPECT_EQ(lastFinding().substr(lastFinding().size() - 11), "   DUPE !!!");
}

} // namespace
} // namespace stats::test
