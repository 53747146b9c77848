/*
 * Tests of parseAdif. A table of byte strings is read, and each result is compared with the
 * expected records and the expected number of problems. Further tests check where a record and a
 * problem point in the bytes, that field lookup ignores case, and that a header field whose stated
 * length runs over <EOH> is reported while the records after it are still read. describe flattens
 * a log into one line of text, so each case compares as a plain string.
 */
#include "host/adif_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace ubaspring {
namespace {

// Records as "NAME=value|NAME=value" joined by ";", so that a case reads on one line.
std::string describe(const AdifLog& log) {
    // The ';' goes in only once the text is non-empty. A log with no records therefore gives "",
    // which is what the cases with no records expect.
    std::string text;
    for (const AdifRecord& record : log.records) {
        if (!text.empty()) {
            text += ';';
        }
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
            // Fields keep their order and the case of their names as read. The
            // "NamesAndMarkersInAnyCase" case depends on the names not being upper-cased here.
            text += (i > 0 ? "|" : "") + std::string(record.fields[i].name) + "=" +
                    std::string(record.fields[i].value);
        }
    }
    return text;
}

// records is in describe's form. problems is only a count; the messages are checked just for being
// non-empty.
struct ReaderCase {
    const char* name;
    std::string bytes;
    std::string records;
    std::size_t problems;
};

// Makes gtest print the case name in a failure message instead of the case's raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) {
    *out << c.name;
}

class AdifReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(AdifReaderCases, ReadsRecordsAndReportsProblems) {
    const ReaderCase& c = GetParam();
    const AdifLog log = parseAdif(c.bytes);
    EXPECT_EQ(describe(log), c.records);
    EXPECT_EQ(log.problems.size(), c.problems);
    // Every reported problem must carry some text, whatever the case; the wording itself is left
    // unchecked.
    for (const AdifProblem& problem : log.problems) {
        EXPECT_FALSE(problem.message.empty());
    }
}

// The last lambda turns each case name into its test name, so every name must be unique and a
// valid identifier. In "LengthCountsBytesNotText", <CALL:4> takes only "ON4A", and the "BC" after
// it belongs to no field. In "DataMayHoldTagCharacters", the 11 bytes "a <EOR> b>c" are all data,
// so that <EOR> does not end the record. In "FieldRunningPastTheEndDropsItsRecord", <CALL:9> asks
// for 9 bytes when only 5 remain, so the second record is dropped with one problem.
INSTANTIATE_TEST_SUITE_P(
    Tricky, AdifReaderCases,
    ::testing::Values(
        ReaderCase{"HeaderWithFieldsSkipped",
                   "Exported log\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>Test\n<EOH>\n"
                   "<CALL:6>ON4ABC <BAND:3>80M <EOR>\n",
                   "CALL=ON4ABC|BAND=80M", 0},
        ReaderCase{"NoHeaderWhenFirstByteIsATag", "<CALL:5>F6KQB<EOR><CALL:5>G3WZP<EOR>",
                   "CALL=F6KQB;CALL=G3WZP", 0},
        ReaderCase{"NamesAndMarkersInAnyCase", "<call:6>ON4ABC<Band:3>80m<eoR>",
                   "call=ON4ABC|Band=80m", 0},
        ReaderCase{"LengthCountsBytesNotText", "<CALL:4>ON4ABC<MODE:2>CW<EOR>", "CALL=ON4A|MODE=CW",
                   0},
        ReaderCase{"DataMayHoldTagCharacters", "<COMMENT:11>a <EOR> b>c<CALL:5>F6KQB<EOR>",
                   "COMMENT=a <EOR> b>c|CALL=F6KQB", 0},
        ReaderCase{"TypeIndicatorAndEmptyValue", "<FREQ:6:N>3.5312<NAME:0><EOR>",
                   "FREQ=3.5312|NAME=", 0},
        ReaderCase{"NonAsciiBytesCountedOneByOne", "<NAME:5>Zo\xC3\xAB\x65<QTH:3>\xE9t\xE9<EOR>",
                   "NAME=Zo\xC3\xAB\x65|QTH=\xE9t\xE9", 0},
        ReaderCase{"CrLfAndEmptyRecords", "<EOH>\r\n<EOR>\r\n<CALL:5>F6KQB\r\n<EOR>\r\n<EOR>",
                   "CALL=F6KQB", 0},
        ReaderCase{"LastRecordWithoutEorIsKeptAndReported", "<CALL:5>F6KQB<EOR><CALL:5>G3WZP\n",
                   "CALL=F6KQB;CALL=G3WZP", 1},
        ReaderCase{"FieldRunningPastTheEndDropsItsRecord", "<CALL:5>F6KQB<EOR><CALL:9>G3WZP",
                   "CALL=F6KQB", 1},
        ReaderCase{"TagNotClosedAtTheEnd", "<CALL:5>F6KQB<EOR><CALL:5", "CALL=F6KQB", 1},
        ReaderCase{"BadLengthSkipsTheField", "<CALL:x5>F6KQB<BAND:3>80m<EOR>", "BAND=80m", 1},
        ReaderCase{"StrayTextBeforeRecordsWithoutEoh", "\xEF\xBB\xBF<CALL:5>F6KQB<EOR>",
                   "CALL=F6KQB", 1},
        ReaderCase{"HeaderWithoutEohHoldsNoRecords", "just some text\nno tags here\n", "", 1},
        ReaderCase{"CabrilloIsNotAdif", "START-OF-LOG: 3.0\nQSO: 3535 CW 2025-03-09 0701\n", "", 1},
        // Station Master Pro begins its header with a tag of its own.
        ReaderCase{"HeaderStartingWithATag",
                   "<ADIF VERSION=\"3.1.0\">\n<PROGRAMID:19>Station Master Pro\n<EOH>\n"
                   "<CALL:5>F6KQB <EOR>\n",
                   "CALL=F6KQB", 0},
        // No <EOR> at all: each line a record when the lines start the same fields again.
        ReaderCase{"RecordsOnePerLineWithoutEor",
                   "Log\n<EOH>\n<CALL:5>F6KQB <QSO_DATE:8>20250309\r\n<call:5>G3WZP\n"
                   "<CALL:6>ON4ABC <QSO_DATE:8>20250310\n",
                   "CALL=F6KQB|QSO_DATE=20250309;call=G3WZP;CALL=ON4ABC|QSO_DATE=20250310", 1},
        ReaderCase{"FieldsOnLinesOfTheirOwnAreOneRecord", "<CALL:5>F6KQB\n<QSO_DATE:8>20250309\n",
                   "CALL=F6KQB|QSO_DATE=20250309", 1}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// "Log\n" is 4 bytes, "<EOH>" is 5 and the newline is 1, so the record's offset is 10, the index
// of "<CALL".
TEST(AdifReader, RecordOffsetPointsAtItsFirstTagAndFieldsAreFoundByName) {
    const std::string bytes = "Log\n<EOH>\n<CALL:5>F6KQB<STX:2>12<EOR>\n";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_TRUE(log.hasHeader);
    EXPECT_EQ(log.records[0].offset, bytes.find("<CALL"));
    // find matches the name without regard to case and returns nullopt for a field the record
    // lacks.
    EXPECT_EQ(log.records[0].find("STX"), "12");
    EXPECT_EQ(log.records[0].find("stx"), "12");
    EXPECT_EQ(log.records[0].find("SRX"), std::nullopt);
}

TEST(AdifReader, HeaderFieldSwallowingEohIsNamedAndTheRecordsAreRead) {
    // The whole <EOH> inside the stated length, or only its first bytes.
    for (const std::string header :
         {"<PROGRAMID:12>Log <EOH>", "<PROGRAMVERSION:15>1.2.3.4.5.6\n<EOH>"}) {
        const std::string bytes = "Log\n" + header + "\n<CALL:5>F6KQB<EOR>\n";
        const AdifLog log = parseAdif(bytes);
        EXPECT_EQ(describe(log), "CALL=F6KQB");
        ASSERT_EQ(log.problems.size(), 1u) << header;
        // Takes the text between '<' and ':', for example "PROGRAMID", and expects the message to
        // name it.
        const std::string name = header.substr(1, header.find(':') - 1);
        EXPECT_NE(log.problems[0].message.find("header field " + name + " says it is"),
                  std::string::npos)
            << log.problems[0].message;
        EXPECT_EQ(log.problems[0].offset, bytes.find("<PROGRAM"));
    }
}

TEST(AdifReader, ProblemOffsetPointsAtTheCutRecord) {
    const std::string bytes = "<CALL:5>F6KQB<EOR>\n<CALL:5>G3WZP";
    const AdifLog log = parseAdif(bytes);
    ASSERT_EQ(log.problems.size(), 1u);
    // The cut record starts at byte 19, after the 19 bytes of "<CALL:5>F6KQB<EOR>\n". The problem
    // must point at that '<', not at the end of the input.
    EXPECT_EQ(log.problems[0].offset, bytes.rfind("<CALL"));
}

} // namespace
} // namespace ubaspring
