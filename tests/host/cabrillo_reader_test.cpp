#include "host/cabrillo_reader.h"
#include "host/header_form.h"

#include <gtest/gtest.h>

#include <string>

namespace ubaspring {
namespace {

std::string testPrefix(std::string_view call) {
    return "P-" + std::string(call);
}

QsoFields mapLine(std::string_view text) {
    return qsoFromCabrilloLine(CabrilloQsoLine{7, text}, testPrefix);
}

// One QSO line as "freq|mode|own|rstS|exchS|call|rstR|exchR|band".
std::string describe(const QsoFields& q) {
    return std::to_string(q.frequencyHz) + "|" + q.mode + "|" + q.ownCall + "|" + q.rstSent + "|" +
           q.exchangeSent + "|" + q.call + "|" + q.rstReceived + "|" + q.exchangeReceived + "|" +
           q.band;
}

struct LineCase {
    const char* name;
    const char* text;
    const char* fields;
    bool fromBand;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CabrilloLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CabrilloLine, GivesTheQsoTheExportTakes) {
    const QsoFields q = mapLine(GetParam().text);
    EXPECT_EQ(describe(q), GetParam().fields);
    EXPECT_EQ(q.frequencyFromBand, GetParam().fromBand);
    EXPECT_TRUE(q.problems.empty()) << q.problems.front();
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, stats::kDateTimeValid);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CabrilloLine,
    ::testing::Values(
        // The plug-in's own lines, foreign and Belgian, read back.
        LineCase{"ForeignOwnFile",
                 " 3531 CW 2025-03-09 0701 DL2HBX        599 001   ON4LGV        599 014 LGE",
                 "3531000|CW|DL2HBX|599|001|ON4LGV|599|014 LGE|80m", false},
        LineCase{"BelgianOwnFile",
                 " 3651 PH 2025-03-16 0700 ON4BJR        59  001 WLD ON4LGV        59  005 LGE",
                 "3651000|SSB|ON4BJR|59|001 WLD|ON4LGV|59|005 LGE|80m", false},
        LineCase{"JoinedSerialAndSection",
                 "3535 CW 2025-03-09 0701 DL2HBX 599 001 OT3RBX 599 021ARC",
                 "3535000|CW|DL2HBX|599|001|OT3RBX|599|021ARC|80m", false},
        LineCase{"SsbAndFm", "145500 FM 2025-03-09 0701 ON4BJR 59 001 LGE ON4LGV 59 002 ACC",
                 "145500000|FM|ON4BJR|59|001 LGE|ON4LGV|59|002 ACC|2m", false},
        LineCase{"SsbWord", "3700 SSB 2025-03-09 0701 DL2HBX 59 001 ON4LGV 59 014 LGE",
                 "3700000|SSB|DL2HBX|59|001|ON4LGV|59|014 LGE|80m", false},
        LineCase{"OtherModesPassedOn", "3580 RY 2025-03-09 0701 DL2HBX 599 001 ON4LGV 599 014",
                 "3580000|RY|DL2HBX|599|001|ON4LGV|599|014|80m", false},
        // VHF band designators stand for the band's lower edge.
        LineCase{"SixMetreDesignator", "50 CW 2025-03-09 0701 DL2HBX 599 001 ON4LGV 599 014 LGE",
                 "50000000|CW|DL2HBX|599|001|ON4LGV|599|014 LGE|6m", true},
        LineCase{"TwoMetreDesignator", "144 PH 2025-03-09 0701 DL2HBX 59 001 9A5NN 59 014",
                 "144000000|SSB|DL2HBX|59|001|9A5NN|59|014|2m", true},
        // Logs of several transmitters end with the transmitter number (I44Z.log, GB0WR.log).
        LineCase{"TransmitterNumber", "3714 PH 2023-07-08 2130 I44Z 59 28 I2/K3LR 59 28 1",
                 "3714000|SSB|I44Z|59|28|I2/K3LR|59|28|80m", false},
        LineCase{"TransmitterNumberAfterSection",
                 "21030 CW 2025-07-12 1231 GB0WR         599 27     LZ0HQ         599 BFRA   0",
                 "21030000|CW|GB0WR|599|27|LZ0HQ|599|BFRA|15m", false},
        LineCase{"SerialOneIsNoTransmitter", "3535 CW 2025-03-09 0701 DL2HBX 599 001 PA3GVR 599 1",
                 "3535000|CW|DL2HBX|599|001|PA3GVR|599|1|80m", false}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(CabrilloReader, BadDateAndFrequencyAreNamed) {
    const QsoFields date = mapLine("3535 CW 2024-02-30 0701 DL2HBX 599 001 ON4LGV 599 014 LGE");
    ASSERT_EQ(date.problems.size(), 1u);
    EXPECT_NE(date.problems[0].find("2024-02-30"), std::string::npos);
    EXPECT_EQ(date.time->m_status, stats::kDateTimeInvalid);
    const QsoFields frequency = mapLine("10368000 CW 2024-02-28 0701 DL2HBX 599 1 ON4LGV 599 2");
    ASSERT_EQ(frequency.problems.size(), 1u);
    EXPECT_NE(frequency.problems[0].find("above 4294967 kHz"), std::string::npos);
    EXPECT_EQ(frequency.frequencyHz, 0u);
}

TEST(CabrilloReader, HeaderAndQsoLinesBetweenStartAndEnd) {
    const std::string text = "garbage before\nSTART-OF-LOG: 3.0\nCALLSIGN: ON4BJR\n"
                             "X-QSO: 3535 CW 2025-03-09 0700 ON4BJR 59 1 F6KQB 59 2\n"
                             "SOAPBOX: one\nSOAPBOX: two\n"
                             "QSO: 3535 CW 2025-03-09 0701 ON4BJR 599 001 F6KQB 599 002\r\n"
                             "END-OF-LOG:\nQSO: 3535 CW 2025-03-09 0702 ON4BJR 599 2 G3WZP 599 3\n";
    EXPECT_TRUE(looksLikeCabrillo(text));
    const CabrilloLog log = parseCabrillo(text);
    ASSERT_EQ(log.qsos.size(), 1u);
    EXPECT_EQ(log.qsos[0].lineNumber, 7u);
    EXPECT_EQ(log.value("CALLSIGN"), "ON4BJR");
    EXPECT_EQ(log.values("SOAPBOX"), (std::vector<std::string_view>{"one", "two"}));
    EXPECT_FALSE(looksLikeCabrillo("<CALL:5>F6KQB<EOR>\nSTART-OF-LOG: 3.0\n"));
}

// Header lines as "id=text" joined by "|".
std::string describe(const std::vector<HeaderField>& fields) {
    std::string text;
    for (const HeaderField& field : fields) {
        text += (text.empty() ? "" : "|") + std::to_string(field.controlId) + "=" + field.text;
    }
    return text;
}

TEST(CabrilloReader, HeaderFillsTheFormFields) {
    // Cabrillo 3.0 with its address parts tagged (CQWPX.log of the corpus).
    const CabrilloLog v3 = parseCabrillo(
        "START-OF-LOG: 3.0\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\n"
        "CATEGORY-POWER: HIGH\nCATEGORY-OVERLAY: TB-WIRES\nCLUB: Yankee Clipper Contest Club\n"
        "LOCATION: WMA\nNAME: Randy Thompson\nADDRESS: 11 Hollis Street\nADDRESS-CITY: Uxbridge\n"
        "ADDRESS-COUNTRY: USA\nOPERATORS: K5ZD\nSOAPBOX: Put your comments here.\n"
        "SOAPBOX: Use multiple lines if needed.\nEMAIL: \nQSO: 7005 CW 2009-05-30 0002 AA1ZZZ "
        "599 1 S50A 599 4\n");
    EXPECT_EQ(describe(headerFieldsOf(v3)),
              "1013=SINGLE-OP|1014=ALL BANDS|1021=HIGH|1023=TB-WIRES|1024=WMA|1007=Randy "
              "Thompson|1006=K5ZD|1005=Yankee Clipper Contest Club|1003=Uxbridge|1015=USA|1002=11 "
              "Hollis Street|1001=Put your comments here.\r\nUse multiple lines if needed.");
    // The plug-in's own file: four categories on one line, five ADDRESS lines.
    const CabrilloLog own = parseCabrillo(
        "START-OF-LOG: 2.0\nCATEGORY-OPERATOR: SINGLE-OP 80M LOW CW\nADDRESS: Kerkstraat 1\n"
        "ADDRESS: Gent\nADDRESS: \nADDRESS: 9000\nADDRESS: Belgium\n");
    EXPECT_EQ(describe(headerFieldsOf(own)),
              "1013=SINGLE-OP|1014=80M|1021=LOW|1020=CW|1002=Kerkstraat 1|1003=Gent|1012=9000|"
              "1015=Belgium");
}

TEST(HeaderForm, BandCategoryFollowsTheLog) {
    EXPECT_EQ(bandCategory({"80m"}), "80M");
    EXPECT_EQ(bandCategory({"6m"}), "6M");
    EXPECT_EQ(bandCategory({"2m"}), "2M");
    EXPECT_EQ(bandCategory({"80m", "2m"}), "ALL BANDS");
    EXPECT_EQ(bandCategory({}), "");
}

} // namespace
} // namespace ubaspring
