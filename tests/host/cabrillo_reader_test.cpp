/*
 * Exercises the Cabrillo reader and the header form mapping from the outside. A single QSO line
 * gets a layout decided from that line alone and is mapped into QsoFields. A whole log goes
 * through parseCabrillo, then layoutOf over all its QSO lines, then misfit and qsoFromCabrilloLine
 * for each line, and is rendered as compact text. That text is compared against inline
 * expectations and against the corpus's .expected files. Further tests cover how full logs and
 * bare fragments are recognised, which lines count as header or QSO lines, how header tags fill
 * form fields by control id, and how the band category follows the bands a log uses.
 */
#include "host/cabrillo_reader.h"
#include "host/header_form.h"

#include "host/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ubaspring {
namespace {

// The prefix function that qsoFromCabrilloLine requires, which needs no country table: "ON4LGV"
// gives "P-ON4LGV". None of the expected strings below include its result.
std::string testPrefix(std::string_view call) {
    return "P-" + std::string(call);
}

// A line on its own, as a log of one QSO line: its layout is decided from it alone.
QsoFields mapLine(std::string_view text) {
    // If no layout is found, the expectation fails but the default CabrilloLayout is used rather
    // than value(), so the test goes on to report the field mismatch instead of throwing.
    const std::optional<CabrilloLayout> layout = layoutOfLines({text});
    EXPECT_TRUE(layout.has_value()) << text;
    return qsoFromCabrilloLine(CabrilloQsoLine{7, text}, layout.value_or(CabrilloLayout{}),
                               testPrefix);
}

// One QSO line as "freq|mode|own|rstS|exchS|call|rstR|exchR|band".
std::string describe(const QsoFields& q) {
    // Frequencies come out in Hz, so a line's "3531" (kHz) shows as 3531000; the exchange words
    // are joined by one space, as in "014 LGE".
    return std::to_string(q.frequencyHz) + "|" + q.mode + "|" + q.ownCall + "|" + q.rstSent + "|" +
           q.exchangeSent + "|" + q.call + "|" + q.rstReceived + "|" + q.exchangeReceived + "|" +
           q.band;
}

// One single-line case: its name names the test instance, its text omits the "QSO:" tag, fields is
// the expected describe() string, and fromBand is the expected frequencyFromBand.
struct LineCase {
    const char* name;
    const char* text;
    const char* fields;
    bool fromBand;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes in failure messages.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CabrilloLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CabrilloLine, GivesTheQsoTheExportTakes) {
    const QsoFields q = mapLine(GetParam().text);
    EXPECT_EQ(describe(q), GetParam().fields);
    EXPECT_EQ(q.frequencyFromBand, GetParam().fromBand);
    // The streamed front() is evaluated only when the expectation fails, that is when problems is
    // non-empty, so it never reads an empty vector.
    EXPECT_TRUE(q.problems.empty()) << q.problems.front();
    // Asserted, not expected, because the next line dereferences time.
    ASSERT_TRUE(q.time.has_value());
    EXPECT_EQ(q.time->m_status, stats::kDateTimeValid);
}

// The cases pin the mapping rules. "PH" reads as SSB, while modes such as RY pass through
// unchanged. "50" and "144" are band designators, giving 50000000 and 144000000 Hz with fromBand
// true. A trailing transmitter number "0" or "1" is dropped, but a lone "1" where the exchange
// belongs stays the exchange.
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

// Every QSO line of a log as "line call | sent report | sent exchange | received report |
// received exchange", "-" for no report: the form of the corpus's expected files.
std::string readByLayout(std::string_view text) {
    const bool fragment = !looksLikeCabrillo(text) && looksLikeCabrilloFragment(text);
    const CabrilloLog log = parseCabrillo(text, fragment);
    // The layout is decided once from every QSO line of the log; when no call column fits all of
    // them, the whole result is just "no layout".
    const std::optional<CabrilloLayout> layout = layoutOf(log);
    if (!layout) {
        return "no layout";
    }
    std::string lines;
    for (const CabrilloQsoLine& line : log.qsos) {
        // The first line that does not fit the shared layout ends the output with that line's
        // reason, so an expected string holds either all lines or only that one message.
        if (const std::string why = misfit(qsoWords(line.text), *layout); !why.empty()) {
            return "line " + std::to_string(line.lineNumber) + ": " + why;
        }
        const QsoFields q = qsoFromCabrilloLine(line, *layout, testPrefix);
        // Only reports become "-" when empty; an empty exchange stays empty, which gives the
        // trailing "599 | " in ReceivedExchangeMissing.
        const auto orDash = [](const std::string& text) { return text.empty() ? "-" : text; };
        lines += std::to_string(line.lineNumber) + " " + q.call + " | " + orDash(q.rstSent) +
                 " | " + q.exchangeSent + " | " + orDash(q.rstReceived) + " | " +
                 q.exchangeReceived + "\n";
    }
    return lines;
}

struct LogCase {
    const char* name;
    // Lines separated by '\n'; the last line has no trailing newline.
    const char* qsoLines; // "QSO:" added in front of each
    // The expected readByLayout() text: either the per-line rendering or the single error message.
    const char* read;
};

void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

// The suite for whole logs, whose columns come from all lines at once; compare it with
// CabrilloLine, where each line decides its layout alone.
class CabrilloColumns : public ::testing::TestWithParam<LogCase> {};

TEST_P(CabrilloColumns, AreDecidedFromAllLinesOfTheLog) {
    std::string text = "START-OF-LOG: 3.0\n";
    for (std::string_view rest = GetParam().qsoLines; !rest.empty();) {
        // find gives npos on the last line, and min clamps it to the rest's size. For "a\nb", the
        // first pass takes "a" and removes 2 characters. The second pass takes "b" with end 1 and
        // removes min(2, 1) = 1 character, leaving rest empty so the loop stops.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        text += "QSO: " + std::string(rest.substr(0, end)) + "\n";
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    EXPECT_EQ(readByLayout(text), GetParam().read);
}

// Each case is a log whose words alone are ambiguous, such as a glued name, a serial between 11
// and 55, or a missing exchange. The expected text shows the layout that all its lines agree on.
INSTANTIATE_TEST_SUITE_P(
    Logs, CabrilloColumns,
    ::testing::Values(
        // A name glued to the serial looks like a call; across the lines it stays the same.
        LogCase{"NameGluedToSerial",
                "3520 CW 2024-03-09 0700 ON4BJR 599 RIENUS096 DL1ABC 599 HANS012\n"
                "3521 CW 2024-03-09 0701 ON4BJR 599 RIENUS097 OK1XYZ 599 PETR123\n"
                "3522 CW 2024-03-09 0702 ON4BJR 599 RIENUS098 G3ABC 599 JOHN007",
                "2 DL1ABC | 599 | RIENUS096 | 599 | HANS012\n"
                "3 OK1XYZ | 599 | RIENUS097 | 599 | PETR123\n"
                "4 G3ABC | 599 | RIENUS098 | 599 | JOHN007\n"},
        LogCase{"ReportNameAndSerialInOneWord",
                "3520 CW 2024-03-09 0700 ON4BJR 599VANNI164 DL1ABC 599HANS12\n"
                "3521 CW 2024-03-09 0701 ON4BJR 599VANNI165 OK1XYZ 599PETR7",
                "2 DL1ABC | - | 599VANNI164 | - | 599HANS12\n"
                "3 OK1XYZ | - | 599VANNI165 | - | 599PETR7\n"},
        LogCase{"NameSlashSerial",
                "3520 CW 2024-03-09 0700 ON4BJR 599 HANS/124 NTC44 DL1ABC 599 JO/200 ABC1\n"
                "3521 CW 2024-03-09 0701 ON4BJR 599 HANS/125 NTC44 F5XYZ 599 LUC/17 XYZ9",
                "2 DL1ABC | 599 | HANS/124 NTC44 | 599 | JO/200 ABC1\n"
                "3 F5XYZ | 599 | HANS/125 NTC44 | 599 | LUC/17 XYZ9\n"},
        // One line alone: the received exchange mirrors the sent one.
        LogCase{"OneLineWithAGluedName",
                "3520 CW 2024-03-09 0700 ON4BJR 599 RIENUS096 DL1ABC 599 HANS012",
                "2 DL1ABC | 599 | RIENUS096 | 599 | HANS012\n"},
        // Field Day: class and section, no reports; "10A" is no report.
        LogCase{"FieldDayWithoutReports",
                "7034 CW 2017-01-28 1910 N4KGL 10A AL K4W 2O WCF\n"
                "7043 CW 2017-01-28 1914 N4KGL 10A AL WA9Z 1O IA",
                "2 K4W | - | 10A AL | - | 2O WCF\n3 WA9Z | - | 10A AL | - | 1O IA\n"},
        // The received exchange missing: a report alone, no exchange.
        LogCase{"ReceivedExchangeMissing",
                "3520 CW 2024-03-09 0700 DL2HBX 599 053 ON4LGV 599 014 LGE\n"
                "3521 CW 2024-03-09 0701 DL2HBX 599 054 ON7RN 599",
                "2 ON4LGV | 599 | 053 | 599 | 014 LGE\n3 ON7RN | 599 | 054 | 599 | \n"},
        // The plug-in's own file of a log whose exchange is a grid locator, read back.
        LogCase{"GridExchangeReadBack",
                "50000 CW 2001-07-17 1817 AA1ZZZ        59  FN31   W2AJM         59  fn21\n"
                "144000 PH 2001-07-17 1826 AA1ZZZ        59  FN31   W1XX          59  fn31",
                "2 W2AJM | 59 | FN31 | 59 | fn21\n3 W1XX | 59 | FN31 | 59 | fn31\n"},
        LogCase{"OneGridLineReadBack",
                "50000 CW 2001-07-17 1817 AA1ZZZ        59  FN31   W2AJM         59  fn21",
                "2 W2AJM | 59 | FN31 | 59 | fn21\n"},
        // Columns of the logger's own after the received exchange.
        LogCase{"PointsColumn",
                "3520 CW 2024-03-09 0700 ON4BJR 599 001 DL1ABC 599 012 2 POINTS\n"
                "3521 CW 2024-03-09 0701 ON4BJR 599 002 OK1XYZ 599 007 LGE 3 POINTS",
                "2 DL1ABC | 599 | 001 | 599 | 012\n3 OK1XYZ | 599 | 002 | 599 | 007 LGE\n"},
        LogCase{"TransmitterNumberWithAMissingExchange",
                "3520 CW 2024-03-09 0700 ON4BJR 599 001 DL1ABC 599 012 0\n"
                "3521 CW 2024-03-09 0701 ON4BJR 599 002 OK1XYZ 599 1",
                "2 DL1ABC | 599 | 001 | 599 | 012\n3 OK1XYZ | 599 | 002 | 599 | \n"},
        // A serial number between 11 and 55 is shaped like a report; it climbs.
        LogCase{"SerialsShapedLikeReports",
                "3520 CW 2024-03-09 0700 ON4BJR 21 LGE DL1ABC 33 DL\n"
                "3521 CW 2024-03-09 0701 ON4BJR 22 LGE OK1XYZ 41 OK\n"
                "3522 CW 2024-03-09 0702 ON4BJR 23 LGE G3ABC 12 G",
                "2 DL1ABC | - | 21 LGE | - | 33 DL\n3 OK1XYZ | - | 22 LGE | - | 41 OK\n"
                "4 G3ABC | - | 23 LGE | - | 12 G\n"},
        // The own section left out of one sent exchange: that line's call a word earlier.
        LogCase{"SentExchangeAWordShorterOnce",
                "3520 PH 2025-03-16 0700 ON4BJR 59 001 LGE ON4LGV 59 005 LGE\n"
                "3521 PH 2025-03-16 0702 ON4BJR 59 2 LGE ON7DWK 59 014 GNT\n"
                "144000 PH Invalid DateTime ON4BJR 59 003 F6KQB 59 031",
                "2 ON4LGV | 59 | 001 LGE | 59 | 005 LGE\n3 ON7DWK | 59 | 2 LGE | 59 | 014 GNT\n"
                "4 F6KQB | 59 | 003 | 59 | 031\n"},
        // No consistent layout: no call where line 4 should have it, nor next to it.
        LogCase{"NoConsistentLayout",
                "3520 CW 2024-03-09 0700 ON4BJR 59 001 LGE DL1ABC 59 012\n"
                "3521 CW 2024-03-09 0701 ON4BJR 59 002 LGE OK1XYZ 59 007\n"
                "3529 CW 2024-03-09 0709 ON4BJR 59 010 LGE 59 024 LGE",
                "line 4: word 9 \"59\", where the other QSO lines have the worked call after a "
                "sent exchange of 3 words, is no call, nor is a word next to it; the lines do not "
                "share one layout"},
        LogCase{"NoCallColumn",
                "3520 CW 2024-03-09 0700 ON4BJR 59 001 LGE 59 012\n"
                "3521 CW 2024-03-09 0701 ON4BJR 59 002 LGE 59 007",
                "no layout"}),
    [](const ::testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// The real logs of tests/host/corpus against what reading them by eye gives (*.expected).
TEST(CabrilloCorpus, EveryLineReadsAsByEye) {
    namespace fs = std::filesystem;
    // Counts the .log files read, so that an empty or misplaced corpus folder fails the test
    // instead of passing with nothing checked.
    std::size_t logs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(UBASPRING_CORPUS_DIR)) {
        // Only .expected files drive the loop; each names its log by the same stem with the .log
        // extension.
        if (entry.path().extension() != ".expected") {
            continue;
        }
        fs::path log = entry.path();
        log.replace_extension(".log");
        const FileBytes text = readFileBytes(log);
        const FileBytes expected = readFileBytes(entry.path());
        // Asserted so that a missing or unreadable log or expectation stops the test before either
        // optional is dereferenced.
        ASSERT_TRUE(text.bytes && expected.bytes) << log;
        EXPECT_EQ(readByLayout(*text.bytes), *expected.bytes) << log;
        ++logs;
    }
    EXPECT_GE(logs, 9u);
}

// Without START-OF-LOG the two lines are a fragment numbered from 1. Text that has START-OF-LOG,
// or that opens with an ADIF field, is not taken as a fragment.
TEST(CabrilloReader, QsoLinesWithoutStartOfLogAreAFragment) {
    const std::string text = "QSO: 3535 CW 2025-03-09 0701 ON4BJR 599 001 F6KQB 599 002\n"
                             "QSO: 3535 CW 2025-03-09 0702 ON4BJR 599 002 G3WZP 599 003\n";
    EXPECT_FALSE(looksLikeCabrillo(text));
    EXPECT_TRUE(looksLikeCabrilloFragment(text));
    EXPECT_EQ(readByLayout(text),
              "1 F6KQB | 599 | 001 | 599 | 002\n2 G3WZP | 599 | 002 | 599 | 003\n");
    EXPECT_FALSE(looksLikeCabrilloFragment("START-OF-LOG: 3.0\nQSO: 3535 CW\n"));
    EXPECT_FALSE(looksLikeCabrilloFragment("<CALL:5>F6KQB<EOR>\nQSO: 3535 CW\n"));
}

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
    // The separator goes before each field but the first, so one field gives "id=text" and none
    // gives an empty string.
    std::string text;
    for (const HeaderField& field : fields) {
        text += (text.empty() ? "" : "|") + std::to_string(field.controlId) + "=" + field.text;
    }
    return text;
}

// Field order in the result is set by headerFieldsOf, not by the order of the header lines. For
// example, LOCATION's 1024 comes before NAME's 1007, and ADDRESS's 1002 comes near the end.
TEST(CabrilloReader, HeaderFillsTheFormFields) {
    // Cabrillo 3.0 with its address parts tagged (CQWPX.log of the corpus).
    const CabrilloLog v3 = parseCabrillo(
        "START-OF-LOG: 3.0\nCATEGORY-OPERATOR: SINGLE-OP\nCATEGORY-BAND: ALL\n"
        "CATEGORY-POWER: HIGH\nCATEGORY-OVERLAY: TB-WIRES\nCLUB: Yankee Clipper Contest Club\n"
        "LOCATION: WMA\nNAME: Randy Thompson\nADDRESS: 11 Hollis Street\nADDRESS-CITY: Uxbridge\n"
        "ADDRESS-COUNTRY: USA\nOPERATORS: K5ZD\nSOAPBOX: Put your comments here.\n"
        "SOAPBOX: Use multiple lines if needed.\nEMAIL: \nQSO: 7005 CW 2009-05-30 0002 AA1ZZZ "
        "599 1 S50A 599 4\n");
    // CATEGORY-BAND "ALL" becomes "ALL BANDS", the two SOAPBOX lines join with CRLF, and the empty
    // EMAIL gives no field.
    EXPECT_EQ(describe(headerFieldsOf(v3)),
              "1013=SINGLE-OP|1014=ALL BANDS|1021=HIGH|1023=TB-WIRES|1024=WMA|1007=Randy "
              "Thompson|1006=K5ZD|1005=Yankee Clipper Contest Club|1003=Uxbridge|1015=USA|1002=11 "
              "Hollis Street|1001=Put your comments here.\r\nUse multiple lines if needed.");
    // Cabrillo 2.0 CATEGORY by the meaning of its words: operator and power, no band.
    EXPECT_EQ(describe(headerFieldsOf(parseCabrillo("START-OF-LOG: 3.0\nCATEGORY: SINGLE-OP HIGH\n"
                                                    "CATEGORY: 2O\n"))),
              "1013=SINGLE-OP|1021=HIGH");
    // The plug-in's own file: four categories on one line, five ADDRESS lines.
    const CabrilloLog own = parseCabrillo(
        "START-OF-LOG: 2.0\nCATEGORY-OPERATOR: SINGLE-OP 80M LOW CW\nADDRESS: Kerkstraat 1\n"
        "ADDRESS: Gent\nADDRESS: \nADDRESS: 9000\nADDRESS: Belgium\n");
    // The four words of CATEGORY-OPERATOR split into four fields. The empty third ADDRESS line
    // gives no field, and the other four ADDRESS lines each fill their own id.
    EXPECT_EQ(describe(headerFieldsOf(own)),
              "1013=SINGLE-OP|1014=80M|1021=LOW|1020=CW|1002=Kerkstraat 1|1003=Gent|1012=9000|"
              "1015=Belgium");
}

// One band gives that band in upper case, more than one gives "ALL BANDS", and no band gives an
// empty category.
TEST(HeaderForm, BandCategoryFollowsTheLog) {
    EXPECT_EQ(bandCategory({"80m"}), "80M");
    EXPECT_EQ(bandCategory({"6m"}), "6M");
    EXPECT_EQ(bandCategory({"2m"}), "2M");
    EXPECT_EQ(bandCategory({"80m", "2m"}), "ALL BANDS");
    EXPECT_EQ(bandCategory({}), "");
}

} // namespace
} // namespace ubaspring
