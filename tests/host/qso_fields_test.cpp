/*
 * Checks how an ADIF record becomes the QsoFields handed to the contest plug-in: own call, time as
 * an OLE day count, frequency in whole Hz, band, contest mode, report and received exchange, plus
 * a list of problems for values that could not be taken as given. qsoFromRecord builds a fresh
 * QsoFields, while mapRecord fills one passed in, so a pass can reuse it. Both take a fallback own
 * call and a prefix function. The tests pass a prefix function that only marks the call, so a
 * prefix shows which text was looked up without any country file.
 */
#include "host/qso_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace ubaspring {
namespace {

AdifRecord record(std::initializer_list<AdifField> fields) {
    return AdifRecord{0, fields};
}

// Prefixes as the tests expect them, without a country file.
std::string testPrefix(std::string_view call) {
    // The "P-" mark shows that the prefix came from this function, and for which text.
    return "P-" + std::string(call);
}

// DL2HBX is the fallback own call unless a test passes another.
QsoFields map(const AdifRecord& r, std::string_view fallbackOwnCall = "DL2HBX") {
    return qsoFromRecord(r, fallbackOwnCall, testPrefix);
}

// FREQ in MHz becomes Hz (3.5312 gives 3,531,200), BAND is lower-cased, STATION_CALLSIGN becomes
// the own call, and QSO_DATE with TIME_ON becomes a valid day count.
TEST(QsoFields, MapsEveryFieldTheExportTakes) {
    const QsoFields q = map(record({{"CALL", "ON4LGV"},
                                    {"QSO_DATE", "20250309"},
                                    {"TIME_ON", "0705"},
                                    {"BAND", "80M"},
                                    {"FREQ", "3.5312"},
                                    {"MODE", "CW"},
                                    {"RST_SENT", "599"},
                                    {"RST_RCVD", "579"},
                                    {"STX_STRING", "001"},
                                    {"SRX_STRING", "014 LGE"},
                                    {"STATION_CALLSIGN", "DL2HBX/P"}}));
    EXPECT_EQ(q.ownCall, "DL2HBX/P");
    EXPECT_EQ(q.call, "ON4LGV");
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, stats::kDateTimeValid);
    EXPECT_DOUBLE_EQ(q.time->m_dt, stats::oleDayCount(2025, 3, 9, 7, 5, 0));
    EXPECT_EQ(q.frequencyHz, 3'531'200u);
    EXPECT_EQ(q.mode, "CW");
    EXPECT_EQ(q.rstSent, "599");
    EXPECT_EQ(q.rstReceived, "579");
    EXPECT_EQ(q.exchangeSent, "001");
    EXPECT_EQ(q.exchangeReceived, "014 LGE");
    EXPECT_EQ(q.prefix, "P-ON4LGV");
    EXPECT_EQ(q.band, "80m");
    EXPECT_TRUE(q.problems.empty());
}

// The own call is STATION_CALLSIGN when it is non-empty, else OPERATOR, else the call the caller
// passes in.
TEST(QsoFields, OwnCallFallsBackToOperatorThenToTheGivenCall) {
    EXPECT_EQ(map(record({{"OPERATOR", "ON4BJR"}})).ownCall, "ON4BJR");
    EXPECT_EQ(map(record({{"STATION_CALLSIGN", ""}, {"OPERATOR", "ON4BJR"}})).ownCall, "ON4BJR");
    EXPECT_EQ(map(record({{"CALL", "F6KQB"}}), "OT3TRA").ownCall, "OT3TRA");
}

// STX_STRING and SRX_STRING win when present, and STX and SRX are used only without them.
TEST(QsoFields, ExchangeStringsWinOverNumbers) {
    const QsoFields both = map(
        record({{"STX", "1"}, {"STX_STRING", "001"}, {"SRX", "14"}, {"SRX_STRING", "014 LGE"}}));
    EXPECT_EQ(both.exchangeSent, "001");
    EXPECT_EQ(both.exchangeReceived, "014 LGE");
    const QsoFields numbers = map(record({{"STX", "1"}, {"SRX", "14"}}));
    EXPECT_EQ(numbers.exchangeSent, "1");
    EXPECT_EQ(numbers.exchangeReceived, "14");
}

// One received exchange: the SRX_STRING text, the SRX serial and the RST_RCVD report, with the
// exchange and report expected back.
struct ExchangeCase {
    const char* name;
    const char* text;   // SRX_STRING
    const char* serial; // SRX
    const char* report; // RST_RCVD
    const char* exchange;
    const char* rstReceived;
};

void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

class ExchangeMapping : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeMapping, ReportLeftOutAndSerialKept) {
    const ExchangeCase& c = GetParam();
    std::vector<AdifField> fields = {{"SRX_STRING", c.text}, {"SRX", c.serial}};
    // RST_RCVD is added only when the case has a report, so other cases can show a report taken
    // from the text alone.
    if (*c.report != '\0') {
        fields.push_back({"RST_RCVD", c.report});
    }
    const QsoFields q = qsoFromRecord(AdifRecord{0, fields}, "DL2HBX", testPrefix);
    EXPECT_EQ(q.exchangeReceived, c.exchange);
    EXPECT_EQ(q.rstReceived, c.rstReceived);
}

// A leading report (599, 59, 5NN) is moved out of the text into rstReceived, unless RST_RCVD gives
// one, which then wins. SRX is put before the text only when the text does not already start with
// a serial: with "012 LGE" and SRX 12 the text stays, while with "LGE" and SRX 12 it becomes "12
// LGE".
INSTANTIATE_TEST_SUITE_P(
    Exchanges, ExchangeMapping,
    ::testing::Values(
        ExchangeCase{"ReportSerialSection", "599 012 LGE", "", "599", "012 LGE", "599"},
        ExchangeCase{"ReportFromTheTextWhenNoField", "59 7", "", "", "7", "59"},
        ExchangeCase{"ReportFieldWinsOverTheText", "579 012 LGE", "", "559", "012 LGE", "559"},
        ExchangeCase{"CwReport", "5NN 012", "", "", "012", "5NN"},
        ExchangeCase{"SerialAndSectionNoReport", "12 LGE", "", "", "12 LGE", ""},
        ExchangeCase{"SerialInItsOwnField", "LGE", "12", "", "12 LGE", ""},
        ExchangeCase{"ReportAndSectionSerialInItsOwnField", "599 LGE", "12", "", "12 LGE", "599"},
        ExchangeCase{"SerialInBothFields", "012 LGE", "12", "", "012 LGE", ""},
        ExchangeCase{"SerialOnly", "", "12", "", "12", ""},
        ExchangeCase{"PaddedWithBlanks", " 014 LGE ", "", "", "014 LGE", ""},
        ExchangeCase{"JoinedSerialAndSection", "599 033TLS", "", "", "033TLS", "599"}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) {
        // Each case's name becomes the suffix of its test name, so names must be unique
        // identifiers.
        return std::string(info.param.name);
    });

// Blanks around each value shown here are trimmed before the value is read, so none of them makes
// a problem.
TEST(QsoFields, PaddedValuesAreTrimmed) {
    const QsoFields q = map(record({{"CALL", "W7YG "},
                                    {"BAND", "80m "},
                                    {"MODE", " CW"},
                                    {"FREQ", "3.5312 "},
                                    {"QSO_DATE", "20250309 "},
                                    {"TIME_ON", "0705 "},
                                    {"STATION_CALLSIGN", "ON4BJR "}}));
    EXPECT_EQ(q.call, "W7YG");
    EXPECT_EQ(q.band, "80m");
    EXPECT_EQ(q.mode, "CW");
    EXPECT_EQ(q.frequencyHz, 3'531'200u);
    EXPECT_EQ(q.ownCall, "ON4BJR");
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, stats::kDateTimeValid);
    EXPECT_TRUE(q.problems.empty());
}

struct ModeCase {
    const char* mode;
    const char* submode;
    const char* expected;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.mode << "/" << c.submode;
}

class ModeMapping : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeMapping, ContestModesUnderThePluginsNames) {
    EXPECT_EQ(contestMode(GetParam().mode, GetParam().submode), GetParam().expected);
}

// SSB, USB, LSB and an SSB-type submode all give SSB, and CW and cw give CW. A mode with no
// mapping here, such as ft8, passes unchanged, and an empty mode stays empty.
INSTANTIATE_TEST_SUITE_P(Modes, ModeMapping,
                         ::testing::Values(ModeCase{"SSB", "", "SSB"},
                                           ModeCase{"SSB", "LSB", "SSB"},
                                           ModeCase{"USB", "", "SSB"}, ModeCase{"lsb", "", "SSB"},
                                           ModeCase{"", "USB", "SSB"}, ModeCase{"cw", "", "CW"},
                                           ModeCase{"FM", "", "FM"}, ModeCase{"RTTY", "", "RTTY"},
                                           ModeCase{"ft8", "", "ft8"}, ModeCase{"", "", ""}));

struct FrequencyCase {
    const char* megahertz;
    const char* band;
    unsigned hz;
    bool fromBand;
    // A problem text is matched as a substring of the single problem reported.
    const char* problem; // part of the one problem, or empty for none
};

void PrintTo(const FrequencyCase& c, std::ostream* out) {
    *out << c.megahertz;
}

class FrequencyMapping : public ::testing::TestWithParam<FrequencyCase> {};

// A readable FREQ is rounded to the nearest Hz. Without one, the band's lower edge is used and
// frequencyFromBand is set, and a value above the unsigned 32-bit Hz range gives 0 and a problem.
TEST_P(FrequencyMapping, NearestHertzOrTheBandsLowerEdge) {
    const FrequencyCase& c = GetParam();
    const QsoFields q = map(record({{"FREQ", c.megahertz}, {"BAND", c.band}}));
    EXPECT_EQ(q.frequencyHz, c.hz);
    EXPECT_EQ(q.frequencyFromBand, c.fromBand);
    if (*c.problem == '\0') {
        EXPECT_TRUE(q.problems.empty()) << q.problems.front();
    } else {
        ASSERT_EQ(q.problems.size(), 1u);
        EXPECT_NE(q.problems[0].find(c.problem), std::string::npos) << q.problems[0];
    }
}

// 3.5305004 MHz is 3,530,500.4 Hz and rounds down, while 3.5305006 rounds up to 3,530,501. A
// comma, a sign or a second dot is no frequency, so the band edge is used and a problem noted,
// while "3.", ".5", leading zeros and an exponent are accepted. 4294.967295 MHz is 4,294,967,295
// Hz, the largest unsigned 32-bit value, so one Hz more is refused. The band 3cm has no edge here,
// so it gives 0 with fromBand false.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, FrequencyMapping,
    ::testing::Values(FrequencyCase{"3.5305", "80m", 3'530'500, false, ""},
                      FrequencyCase{"3.5305004", "80m", 3'530'500, false, ""},
                      FrequencyCase{"3.5305006", "80m", 3'530'501, false, ""},
                      FrequencyCase{"145.45", "2m", 145'450'000, false, ""},
                      FrequencyCase{"", "80m", 3'500'000, true, ""},
                      FrequencyCase{"", "6M", 50'000'000, true, ""},
                      FrequencyCase{"", "2m", 144'000'000, true, ""},
                      FrequencyCase{"", "3cm", 0, false, ""},
                      FrequencyCase{"3,5305", "80m", 3'500'000, true, "not a frequency in MHz"},
                      FrequencyCase{"-3.5", "80m", 3'500'000, true, "not a frequency in MHz"},
                      FrequencyCase{"3.", "80m", 3'000'000, false, ""},
                      FrequencyCase{".5", "80m", 500'000, false, ""},
                      FrequencyCase{"0003.5", "80m", 3'500'000, false, ""},
                      FrequencyCase{"3.5e0", "80m", 3'500'000, false, ""},
                      FrequencyCase{"3.5.1", "80m", 3'500'000, true, "not a frequency in MHz"},
                      FrequencyCase{"4294.967295", "", 4'294'967'295, false, ""},
                      FrequencyCase{"4294.967296", "", 0, false, "above 4294.967295 MHz"},
                      FrequencyCase{"1234567890.5", "", 0, false, "above 4294.967295 MHz"},
                      FrequencyCase{"10489.541901", "3cm", 0, false,
                                    "above 4294.967295 MHz, the most the plug-in's"}));

// Frequencies as loggers write them are read without floating point: every one of them must give
// the Hz that reading it as a double and rounding gives.
TEST(QsoFields, PlainDecimalFrequenciesGiveTheNearestHertz) {
    // The fixed seed makes the 20,000 texts the same on every run, so a failure repeats.
    std::mt19937 random(11);
    for (int i = 0; i < 20'000; ++i) {
        // Up to 4999 MHz with 1 to 6 decimals, which covers resolutions down to 1 Hz.
        std::string text = std::to_string(random() % 5000);
        text += '.';
        for (std::uint32_t digits = 1 + random() % 6; digits > 0; --digits) {
            text += static_cast<char>('0' + random() % 10);
        }
        const double hz = std::round(std::strtod(text.c_str(), nullptr) * 1e6);
        const QsoFields q = map(record({{"FREQ", text}}));
        // Values from about 4294.967296 MHz up to 4999 MHz lie above the 32-bit range and must
        // give exactly one problem instead of a frequency.
        if (hz > 4294967295.0) {
            EXPECT_EQ(q.problems.size(), 1u) << text;
        } else {
            EXPECT_EQ(q.frequencyHz, static_cast<unsigned>(hz)) << text;
        }
    }
}

TEST(QsoFields, BandInLowerCaseOrFromTheFrequency) {
    // BAND wins over FREQ even when the two disagree. Without BAND, the band comes from the
    // frequency, and a frequency in no known band (4.5 MHz) gives no band.
    EXPECT_EQ(map(record({{"BAND", "2M"}, {"FREQ", "3.53"}})).band, "2m");
    EXPECT_EQ(map(record({{"FREQ", "3.53"}})).band, "80m");
    EXPECT_EQ(map(record({{"FREQ", "50.150"}})).band, "6m");
    EXPECT_EQ(map(record({{"FREQ", "145.5"}})).band, "2m");
    EXPECT_EQ(map(record({{"FREQ", "7.0125"}})).band, "40m");
    EXPECT_EQ(map(record({{"FREQ", "4.5"}})).band, "");
}

TEST(QsoFields, MissingTimeOnKeepsTheDateAndSaysSo) {
    // A date without TIME_ON is kept at 00:00, with one problem saying so.
    const QsoFields q = map(record({{"QSO_DATE", "20230216"}}));
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, stats::kDateTimeValid);
    EXPECT_DOUBLE_EQ(q.time->m_dt, stats::oleDayCount(2023, 2, 16, 0, 0, 0));
    EXPECT_EQ(q.problems, std::vector<std::string>{
                              "QSO_DATE 20230216 has no TIME_ON; passed with the time 0000"});
}

struct TimeCase {
    const char* date;
    const char* time;
    std::int32_t status;
    double dayCount;
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.date << " " << c.time;
}

class TimeMapping : public ::testing::TestWithParam<TimeCase> {};

// A valid status must come with the exact day count and no problem, and any other status with
// exactly one problem.
TEST_P(TimeMapping, DateAndTimeOnAsADayCount) {
    const TimeCase& c = GetParam();
    const QsoFields q = map(record({{"QSO_DATE", c.date}, {"TIME_ON", c.time}}));
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, c.status);
    if (c.status == stats::kDateTimeValid) {
        EXPECT_DOUBLE_EQ(q.time->m_dt, c.dayCount);
        EXPECT_TRUE(q.problems.empty());
    } else {
        EXPECT_EQ(q.problems.size(), 1u);
    }
}

// The time must be HHMM or HHMMSS with hours below 24 and minutes below 60, and the date must be
// YYYYMMDD of a real day. 2024 and 2000 are leap years, so their 29 February is valid, while 2025
// and 2100 are not.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeMapping,
    ::testing::Values(TimeCase{"20250309", "0705", 0, stats::oleDayCount(2025, 3, 9, 7, 5, 0)},
                      TimeCase{"20250309", "070530", 0, stats::oleDayCount(2025, 3, 9, 7, 5, 30)},
                      TimeCase{"20250309", "2359", 0, stats::oleDayCount(2025, 3, 9, 23, 59, 0)},
                      TimeCase{"20250309", "07:05", 1, 0}, TimeCase{"20250309", "2460", 1, 0},
                      TimeCase{"2025-03-09", "0705", 1, 0}, TimeCase{"20251309", "0705", 1, 0},
                      // Days that do not exist are not rolled over into the next month.
                      TimeCase{"20240230", "0705", 1, 0}, TimeCase{"20250229", "0705", 1, 0},
                      TimeCase{"20250431", "0705", 1, 0},
                      TimeCase{"20240229", "0705", 0, stats::oleDayCount(2024, 2, 29, 7, 5, 0)},
                      TimeCase{"20000229", "0000", 0, stats::oleDayCount(2000, 2, 29, 0, 0, 0)},
                      TimeCase{"21000229", "0000", 1, 0}));

// A pass maps every record into one QsoFields: nothing of the record before may stay.
TEST(QsoFields, MappingIntoAUsedQsoLeavesNothingOfTheOneBefore) {
    // The first record leaves q with two problems (30 February and the unreadable FREQ) and a
    // frequency taken from the band edge. The second mapping must clear all of that.
    QsoFields q;
    mapRecord(record({{"CALL", "ON4LGV"},
                      {"QSO_DATE", "20250230"},
                      {"TIME_ON", "0705"},
                      {"BAND", "80m"},
                      {"FREQ", "x"},
                      {"MODE", "CW"},
                      {"RST_SENT", "599"},
                      {"RST_RCVD", "579"},
                      {"STX_STRING", "001"},
                      {"SRX_STRING", "LGE"},
                      {"SRX", "14"}}),
              "DL2HBX", testPrefix, q);
    ASSERT_EQ(q.problems.size(), 2u);
    ASSERT_TRUE(q.frequencyFromBand);

    mapRecord(record({{"FREQ", "7.0125"}, {"STATION_CALLSIGN", "OT3TRA"}}), "DL2HBX", testPrefix,
              q);
    // The same record mapped into a new QsoFields, as the reference the reused one must equal.
    const QsoFields fresh = map(record({{"FREQ", "7.0125"}, {"STATION_CALLSIGN", "OT3TRA"}}));
    EXPECT_EQ(q.ownCall, fresh.ownCall);
    EXPECT_EQ(q.call, "");
    EXPECT_FALSE(q.time.has_value());
    EXPECT_EQ(q.frequencyHz, 7'012'500u);
    EXPECT_FALSE(q.frequencyFromBand);
    for (const std::string* text :
         {&q.mode, &q.rstSent, &q.rstReceived, &q.exchangeSent, &q.exchangeReceived, &q.prefix}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(q.band, "40m");
    EXPECT_TRUE(q.problems.empty());
}

TEST(QsoFields, NoDateGivesANullTimeAndNoCallNoPrefix) {
    // TIME_ON without QSO_DATE gives no time. Without a CALL the prefix function is not called, so
    // the prefix is empty rather than "P-".
    const QsoFields q = map(record({{"TIME_ON", "0705"}}));
    EXPECT_FALSE(q.time.has_value());
    EXPECT_EQ(q.prefix, "");
}

} // namespace
} // namespace ubaspring
