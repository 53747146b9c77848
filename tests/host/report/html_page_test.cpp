// The page from a report put together by hand: every text from the log escaped, nothing that
// reaches out of the file, and each part present or said to be empty.
#include "host/report/html_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ubaspring::report {
namespace {

// Text that would add a script or an attribute if written raw; kHostileHtml is the same text with
// the angle brackets, apostrophes and quotes written as entities.
const std::string kHostile = "<script>alert('x')</script>\" onmouseover=\"x";
const std::string kHostileHtml =
    "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&quot; onmouseover=&quot;x";

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Searching again from one past each match also counts overlapping matches.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// One 80m row of 2 QSOs and 6 points; the score is 6 times the multipliers, so resultOf(1) scores
// 6.
ResultTable resultOf(std::int32_t multipliers) {
    ResultTable table;
    table.title = "UBA Spring Contest";
    table.headings = {"QSOs", "Points", "UBA Section"};
    table.bands = {{"80m", 2, 6, multipliers}};
    table.total = {"Total", 2, 6, multipliers};
    table.score = {6, multipliers, 6 * multipliers};
    table.credit = "credit";
    return table;
}

QsoFields qsoAt(double day, std::string band, std::string call) {
    QsoFields qso;
    // The day's fraction gives the time: 45725.3 is 0.3 of a day, 7.2 hours, 07:12, which the page
    // shows beside ON4LGE.
    qso.time = COleDateTime{day, 0};
    qso.band = std::move(band);
    qso.call = std::move(call);
    qso.mode = "CW";
    qso.rstSent = qso.rstReceived = "599";
    qso.exchangeSent = "1";
    qso.exchangeReceived = "041 GNT";
    qso.prefix = "ON";
    return qso;
}

// Two stored QSOs of a foreign station, LGE worked and (by the call check) GNT too, though the
// result counts one multiplier; one rejected QSO, whose finding carries markup as its call does.
ContestReport hostileReport() {
    ContestReport report;
    report.header.ownCall = kHostile;
    report.header.ownPrefix = "DL";
    report.header.logFile = "/logs/" + kHostile + ".adi";
    // Read 3 = stored 2 + rejected 1, matching the three QSOs added below.
    report.header.read = 3;
    report.header.stored = 2;
    report.header.rejected = 1;
    report.resultText = "raw <result>";
    report.result = resultOf(1);
    // The result after the first QSO alone: 1 QSO, 3 points, 1 multiplier.
    ResultTable first = resultOf(1);
    first.bands[0] = {"80m", 1, 3, 1};
    first.score = {3, 1, 3};
    // Ends in CRLF; its size is how long err.txt is before any finding.
    const std::string heading = "UBA Spring TEST UBN file \r\n";
    // The only finding names the second QSO, the one added as not stored, and carries the hostile
    // text twice.
    const std::string errorLog = heading + "QSO:  7012  CW  2025-03-09 0805  " + kHostile +
                                 "  599  1  " + kHostile +
                                 "  599  041 GNT   NO CONTEST BAND !!!\r\n";
    const std::vector<QsoFields> qsos = {qsoAt(45725.3, "80m", "ON4LGE"),
                                         qsoAt(45725.31, "40m", kHostile),
                                         qsoAt(45725.32, "80m", "ON4GNT")};
    for (const QsoFields& qso : qsos) {
        report.timeline.plan(qso.time);
    }
    // The first QSO is added when err.txt holds only the heading; the second and third are added
    // after the log has grown past the finding.
    report.timeline.startErrorLog(heading.size());
    report.timeline.add(qsos[0], 2, true, heading.size());
    report.timeline.recordPoint(first);
    report.timeline.add(qsos[1], 4, false, errorLog.size());
    report.timeline.add(qsos[2], 1, true, errorLog.size());
    // Points are recorded after the first QSO and after the last, with the full result.
    report.timeline.recordPoint(report.result);
    report.multipliers.sections = true;
    // LGE and GNT both carry the answer 1 and the page reports them as two worked on 80m against
    // the result's one multiplier; "XX<" puts markup into a section name.
    report.multipliers.bands = {{"80m",
                                 1,
                                 {{"LGE", 1, false, {}, 0},
                                  {"GNT", 1, false, {}, std::nullopt},
                                  {"ZTM", 2, false, {}, std::nullopt},
                                  {"XX<", 4, false, {}, std::nullopt}}}};
    // Findings and fates are read from the same err.txt text the timeline's sizes were measured
    // on.
    report.findings = groupFindings(errorLogLines(errorLog));
    report.fates = qsoFates(report.timeline, report.findings, errorLog);
    return report;
}

TEST(HtmlPage, LogTextsAreEscapedAndNothingLeavesTheFile) {
    const std::string html = htmlPage(hostileReport());
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    // Neither the raw hostile text nor any script tag or live attribute may appear anywhere on the
    // page.
    EXPECT_EQ(html.find(kHostile), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("onmouseover=\""), std::string::npos);
    EXPECT_NE(html.find("<h1>UBA Spring Contest: " + kHostileHtml + "</h1>"), std::string::npos);
    EXPECT_NE(html.find("/logs/" + kHostileHtml + ".adi"), std::string::npos);
    // Title, heading, facts, the finding and the rejected QSO's row.
    EXPECT_GE(occurrences(html, kHostileHtml), 6u);
    EXPECT_NE(html.find("raw &lt;result&gt;"), std::string::npos);
    // No reference to anything outside the page: only fragments within it.
    for (const char* outward : {"src=", "http:", "https:", "@import", "url(\""}) {
        EXPECT_EQ(html.find(outward), std::string::npos) << outward;
    }
    EXPECT_GT(occurrences(html, "href="), 0u);
    // Every href and every url( must be a fragment within the page.
    EXPECT_EQ(occurrences(html, "href="), occurrences(html, "href=\"#"));
    EXPECT_EQ(occurrences(html, "url("), occurrences(html, "url(#"));
}

TEST(HtmlPage, ShowsEachPartAndWhatDoesNotAddUp) {
    const std::string html = htmlPage(hostileReport());
    EXPECT_NE(html.find("<td>80m</td><td>2</td><td>6</td><td>1</td>"), std::string::npos);
    EXPECT_NE(html.find("<li class=\"worked\" title=\"LGE: worked\">"), std::string::npos);
    // The QSO that brought LGE, linked to its row; the rejected QSO and its finding link each
    // other.
    EXPECT_NE(html.find("LGE<span class=\"by\"><a href=\"#q1\">ON4LGE 07:12</a>"),
              std::string::npos);
    EXPECT_NE(html.find("<a class=\"where\" href=\"#e2\">err.txt line 2</a>"), std::string::npos);
    EXPECT_NE(html.find("QSO <a href=\"#q2\">2</a>"), std::string::npos);
    EXPECT_NE(html.find("<li class=\"missed\" title=\"ZTM: missed\">"), std::string::npos);
    // The section name is escaped inside the title attribute too.
    EXPECT_NE(html.find("title=\"XX&lt;: the call check answered 4\""), std::string::npos);
    EXPECT_NE(html.find("The call check finds 2 worked on 80m, while the result counts 1"),
              std::string::npos);
    EXPECT_NE(html.find("Not a contest band (1)"), std::string::npos);
    EXPECT_EQ(occurrences(html, "<svg class=\"chart\""), 3u);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    EXPECT_NE(html.find("size: A4"), std::string::npos);
}

TEST(HtmlPage, AReportWithoutQsosSaysSo) {
    ContestReport report;
    report.header.ownCall = "DL1ABC";
    report.result = resultOf(0);
    // A result with no band rows, and no timeline or findings.
    report.result->bands.clear();
    const std::string html = htmlPage(report);
    EXPECT_NE(html.find("no QSO has a date and time"), std::string::npos);
    EXPECT_NE(html.find("No band has a row in the result"), std::string::npos);
    EXPECT_NE(html.find("there is nothing to draw"), std::string::npos);
    EXPECT_NE(html.find("The plug-in wrote no finding to err.txt."), std::string::npos);
    // With nothing to draw, no chart is written.
    EXPECT_EQ(html.find("<svg class=\"chart\""), std::string::npos);
}

TEST(HtmlPage, AResultThatCannotBeReadIsShownAsReturned) {
    ContestReport report = hostileReport();
    // Without a table, the raw result text is shown, still escaped, in a pre block.
    report.result.reset();
    const std::string html = htmlPage(report);
    EXPECT_NE(html.find("could not be read as a table"), std::string::npos);
    EXPECT_NE(html.find("<pre>raw &lt;result&gt;</pre>"), std::string::npos);
}

TEST(HtmlPage, AnErrorLogThatCouldNotBeReadIsNotAnEmptyOne) {
    ContestReport report = hostileReport();
    // A problem reading err.txt replaces the "no finding" text, so an unread log is not taken as
    // an empty one.
    report.errorLogProblem = "err.txt could not be read back: Is a directory";
    const std::string html = htmlPage(report);
    EXPECT_NE(html.find("findings of this run are unknown: err.txt could not be read back: Is a "
                        "directory"),
              std::string::npos);
    EXPECT_EQ(html.find("wrote no finding"), std::string::npos);
}

} // namespace
} // namespace ubaspring::report
