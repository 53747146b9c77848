// The lines of err.txt grouped by the kind of finding.
#include "host/file_bytes.h"
#include "host/report/findings.h"

#include <gtest/gtest.h>

#include <string>

namespace ubaspring::report {
namespace {

// Throws for a missing kind, so the test fails there rather than reading a group that does not
// exist.
const FindingGroup& groupOf(const Findings& findings, FindingKind kind) {
    for (const FindingGroup& group : findings.groups) {
        if (group.kind == kind) {
            return group;
        }
    }
    throw std::logic_error("no such group");
}

TEST(Findings, SampleErrorLogByKind) {
    const std::string bytes =
        readFileBytes(UBASPRING_GOLDEN_DIR "/dl2hbx-err.txt").bytes.value_or("");
    // errorLogLines splits err.txt into lines and groupFindings sorts them by the kind of finding.
    const Findings findings = groupFindings(errorLogLines(bytes));
    // Seven findings: three duplicates and one each of band, mode, missing exchange and bad
    // section, with nothing left over as Other.
    EXPECT_EQ(findings.count(), 7u);
    const FindingGroup& dupes = groupOf(findings, FindingKind::Duplicate);
    ASSERT_EQ(dupes.findings.size(), 3u);
    // Lines count from 1, the heading included, as the next test shows with its fourth line
    // numbered 4.
    EXPECT_EQ(dupes.findings[0].line, 2u);
    EXPECT_EQ(dupes.findings[0].qso,
              "3531  CW  2025-03-09 0721  DL2HBX  599  008  ON4LGV  599  025 LGE");
    EXPECT_EQ(dupes.findings[2].line, 8u);
    EXPECT_EQ(groupOf(findings, FindingKind::NotContestBand).findings.size(), 1u);
    EXPECT_EQ(groupOf(findings, FindingKind::NotContestMode).findings.size(), 1u);
    EXPECT_EQ(groupOf(findings, FindingKind::ExchangeMissing).findings.size(), 1u);
    EXPECT_TRUE(groupOf(findings, FindingKind::Other).findings.empty());

    const FindingGroup& sections = groupOf(findings, FindingKind::BadSection);
    ASSERT_EQ(sections.findings.size(), 1u);
    // The section is the one the QSO line received, read from the finding line itself.
    EXPECT_EQ(sections.findings[0].section, "BRU");
    EXPECT_EQ(sections.findings[0].qso,
              "3531  CW  2025-03-09 0756  DL2HBX  599  018  ON7BRU  599  018 BRU");
}

TEST(Findings, LineEndsHeadingAndUnknownLines) {
    // LF alone ends a line too; a line without a known closing text is kept as it is.
    const Findings findings = groupFindings(
        errorLogLines("UBA Spring TEST UBN file \nQSO:  1  CW    A  599  1  B  599  1   DUPE !!!\n"
                      "something else\r\nQSO:  1  CW    A  599  1  B  599  2 X  X  UBA section "
                      "is not acceptable !!!"));
    // The heading ends in LF alone and the third line in CRLF; both end a line.
    EXPECT_EQ(groupOf(findings, FindingKind::Duplicate).findings.size(), 1u);
    ASSERT_EQ(groupOf(findings, FindingKind::Other).findings.size(), 1u);
    // A line without a known closing text is kept whole, without its line end, as Other.
    EXPECT_EQ(groupOf(findings, FindingKind::Other).findings[0].qso, "something else");
    ASSERT_EQ(groupOf(findings, FindingKind::BadSection).findings.size(), 1u);
    // The section is taken from the line's last field before the closing text, "X" here.
    EXPECT_EQ(groupOf(findings, FindingKind::BadSection).findings[0].section, "X");
    EXPECT_EQ(groupOf(findings, FindingKind::BadSection).findings[0].line, 4u);

    // The published rules' finding of a foreign station's QSO with a station that is not Belgian.
    const std::string golden =
        readFileBytes(UBASPRING_GOLDEN_DIR "/../scoring/published-foreign-err.txt")
            .bytes.value_or("");
    const Findings published = groupFindings(errorLogLines(golden));
    const FindingGroup& notBelgian = groupOf(published, FindingKind::NotBelgianStation);
    ASSERT_EQ(notBelgian.findings.size(), 1u) << golden;
    EXPECT_EQ(notBelgian.findings[0].qso,
              "3550  CW  2016-03-13 0705  DL1ABC  599  003  PA3ABC  599  3");

    // Empty input gives no line, and a heading alone gives no finding.
    EXPECT_TRUE(errorLogLines("").empty());
    EXPECT_EQ(groupFindings(errorLogLines("UBA Spring TEST UBN file \r\n")).count(), 0u);
}

} // namespace
} // namespace ubaspring::report
