// Whole runs of `ubaspring report` and `score --report` on the sample logs and on bad input:
// the page's figures are the plug-in's result and err.txt of the same run.
#include "facts/section_table.h"
#include "host/file_bytes.h"
#include "host/report/findings.h"
#include "host/report/html_text.h"
#include "host/report/result_table.h"
#include "tests/host/report/report_pages.h"
#include "tests/host/ubaspring_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ubaspring::test {
namespace {

namespace fs = std::filesystem;

// Both paths come from build-time macros; the country file's path needs the fixtures macro to be a
// string literal, since it is joined to "/cty.dat" at compile time.
const std::string kExamples = UBASPRING_EXAMPLES_DIR;
const std::string kCountryFile = UBASPRING_FIXTURES_DIR "/cty.dat";

// A file that cannot be read gives an empty string, so a missing output fails the comparison
// instead of stopping the test.
std::string bytesOf(const fs::path& path) {
    return readFileBytes(path).bytes.value_or("");
}

// The golden files hold the expected result text, err.txt and Cabrillo file of the sample logs.
std::string golden(const std::string& name) {
    return bytesOf(fs::path(UBASPRING_GOLDEN_DIR) / name);
}

// Counts overlapping hits too, since each search restarts one past the last hit.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Every report run gets the test country file; the extra options follow it in the order given.
std::vector<std::string> reportArgs(const std::string& log, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"report", log, "--cty", kCountryFile};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Every figure of the result text stands in the page's table, and every line of err.txt is one
// of its findings.
void expectResultAndFindings(const std::string& page, const std::string& resultText,
                             const std::string& errorLog) {
    // Unlike expectPageAgrees, this checks neither the rate tables nor the page's ids and links,
    // and it finds each finding by its QSO text alone.
    const auto table = report::readResultTable(resultText);
    ASSERT_TRUE(table.has_value());
    for (const report::ResultRow& row : table->bands) {
        EXPECT_NE(page.find("<tr><td>" + row.label + "</td><td>" + std::to_string(row.qsos) +
                            "</td><td>" + std::to_string(row.points) + "</td><td>" +
                            std::to_string(row.multipliers) + "</td></tr>"),
                  std::string::npos)
            << row.label;
    }
    EXPECT_NE(page.find("<tfoot><tr><td>Total</td><td>" + std::to_string(table->total.qsos) +
                        "</td><td>" + std::to_string(table->total.points) + "</td><td>" +
                        std::to_string(table->total.multipliers) + "</td>"),
              std::string::npos);
    EXPECT_NE(page.find(" = " + std::to_string(table->score.score) + "</p>"), std::string::npos);

    const report::Findings findings = report::groupFindings(report::errorLogLines(errorLog));
    for (const report::FindingGroup& group : findings.groups) {
        if (!group.findings.empty()) {
            EXPECT_NE(page.find(std::string(group.title) + " (" +
                                std::to_string(group.findings.size()) + ")"),
                      std::string::npos)
                << group.title;
        }
        for (const report::Finding& finding : group.findings) {
            // The page escapes log texts, so the finding's text is escaped before the search; the
            // raw text would not be found if it held &, < or quotes.
            EXPECT_NE(page.find("<code>" + report::escaped(finding.qso) + "</code>"),
                      std::string::npos)
                << finding.qso;
        }
    }
}

TEST(ReportRun, ForeignSampleLog) {
    const TempFolder folder;
    // With --dir contest, err.txt and the page both land in a contest folder under the run's
    // working folder.
    const ProcessResult run = runUbaspring(
        reportArgs(kExamples + "/dl2hbx-80m-cw.adi", {"--dir", "contest"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The report scores the log as score does: the same result and err.txt.
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "contest" / "err.txt"), golden("dl2hbx-err.txt"));
    // The log's name, in the contest folder with the run's other outputs.
    const fs::path page = folder.path() / "contest" / "dl2hbx-80m-cw.html";
    // The written outputs are named on standard error relative to the working folder, with err.txt
    // first.
    EXPECT_NE(
        run.err.find("ubaspring: files written: contest/err.txt, contest/dl2hbx-80m-cw.html\n"),
        std::string::npos)
        << run.err;
    const std::string html = bytesOf(page);
    expectResultAndFindings(html, run.out, golden("dl2hbx-err.txt"));

    // The read, stored and rejected counts of the sample log, then the times of its first and last
    // QSO.
    EXPECT_NE(html.find("<dd>32 read, 29 stored, 3 rejected</dd>"), std::string::npos);
    EXPECT_NE(html.find("<dd>2025-03-09 07:01 UTC</dd>"), std::string::npos);
    EXPECT_NE(html.find("<dd>2025-03-09 09:04 UTC</dd>"), std::string::npos);
    // 19 sections worked on 80m, as the result counts, among all of the table.
    EXPECT_NE(
        html.find("80m: 19 of " + std::to_string(stats::SectionTable.size()) + " sections worked"),
        std::string::npos);
    // Each section of the table is one list item: 19 worked, the rest missed and none unclear, so
    // the three classes together cover the whole table.
    EXPECT_EQ(occurrences(html, "<li class=\"worked\""), 19u);
    EXPECT_EQ(occurrences(html, "<li class=\"missed\""), stats::SectionTable.size() - 19u);
    EXPECT_EQ(occurrences(html, "<li class=\"unclear\""), 0u);
    for (const char* worked : {"LGE", "ARC", "ACC", "RK"}) {
        EXPECT_NE(html.find("title=\"" + std::string(worked) + ": worked\""), std::string::npos);
    }
    // ZTM came only in a QSO the plug-in rejected (RTTY).
    for (const char* missed : {"ZTM", "AAA", "SE"}) {
        EXPECT_NE(html.find("title=\"" + std::string(missed) + ": missed\""), std::string::npos);
    }
    // As the failure message says, a note appears only where something disagrees; this log must
    // produce none.
    EXPECT_EQ(html.find("class=\"note\""), std::string::npos) << "nothing should disagree";
}

TEST(ReportRun, BelgianSampleLogWithCabrilloOutput) {
    const TempFolder folder;
    fs::create_directories(folder.path() / "contest" / "Plugins");
    // The settings file copied into the contest folder's Plugins folder makes this a Belgian
    // station's run, and the page is then expected to show WLD as the own section.
    fs::copy_file(UBASPRING_FIXTURES_DIR "/belgian-settings.ini",
                  folder.path() / "contest" / "Plugins" / "UBA_Spring.ini");
    // The Cabrillo file and err.txt go to the contest folder, while --out names the page relative
    // to the working folder, as the paths read below show.
    const ProcessResult run =
        runUbaspring(reportArgs(kExamples + "/on4bjr-ssb.adi", {"--dir", "contest", "--cabrillo",
                                                                "--yes", "--out", "on4bjr.html"}),
                     folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The report's own replay leaves the Cabrillo file as it is without it.
    EXPECT_EQ(run.out, golden("on4bjr-result.txt"));
    EXPECT_EQ(bytesOf(folder.path() / "contest" / "ON4BJR.cbr"), golden("ON4BJR.cbr"));
    EXPECT_EQ(bytesOf(folder.path() / "contest" / "err.txt"), golden("on4bjr-err.txt"));
    // Exactly one such message means the Cabrillo file is produced once in the run, even though
    // the report replays the log itself.
    EXPECT_EQ(occurrences(run.err, "File produced"), 1u) << run.err;
    const std::string html = bytesOf(folder.path() / "on4bjr.html");
    expectResultAndFindings(html, run.out, golden("on4bjr-err.txt"));

    EXPECT_NE(html.find("<dd>WLD</dd>"), std::string::npos); // the own section
    // The prefixes of the stored QSOs: 12 (I and IT9 apart, as the test country file has them).
    EXPECT_NE(html.find("80m: 11 of 12 prefixes worked"), std::string::npos);
    // Both bands are counted against the same 12 prefixes, those of the stored QSOs over all
    // bands, so 2m shows 1 of 12.
    EXPECT_NE(html.find("2m: 1 of 12 prefixes worked"), std::string::npos);
    EXPECT_NE(html.find("title=\"DL: worked\""), std::string::npos);
    EXPECT_NE(html.find("title=\"ON: worked\""), std::string::npos);
    // The plug-in counts IT9GSF under I; asked about IT9 it answers "new multiplier".
    EXPECT_NE(html.find("QSOs with the prefix IT9 were stored on 80m, yet the call check"),
              std::string::npos);
}

// Running score with --report writes a page as well, and it must print the same result text as the
// report runs above.
TEST(ReportRun, ScoreWithReportOption) {
    const TempFolder folder;
    const ProcessResult run = runUbaspring(
        {"score", kExamples + "/dl2hbx-80m-cw.adi", "--cty", kCountryFile, "--report", "out.html"},
        folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    expectResultAndFindings(bytesOf(folder.path() / "out.html"), run.out, golden("dl2hbx-err.txt"));
}

// Both QSOs are on 40m, so the run rejects both; the page must still be written, with zero totals
// and one group of two findings.
TEST(ReportRun, EveryQsoRejected) {
    const TempFolder folder;
    std::ofstream(folder.path() / "40m.adi")
        << "<EOH>\n<CALL:6>ON4ABC <QSO_DATE:8>20250309 <TIME_ON:4>0700 <BAND:3>40m "
           "<MODE:2>CW <STX_STRING:3>001 <SRX_STRING:7>001 LGE <STATION_CALLSIGN:6>DL1ABC <EOR>\n"
           "<CALL:6>ON4ABD <QSO_DATE:8>20250309 <TIME_ON:4>0701 <BAND:3>40m "
           "<MODE:2>CW <STX_STRING:3>002 <SRX_STRING:7>002 GNT <STATION_CALLSIGN:6>DL1ABC <EOR>\n";
    // Without --dir or --out, the page takes the log's name with .html and is written in the
    // working folder.
    const ProcessResult run = runUbaspring(reportArgs("40m.adi"), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = bytesOf(folder.path() / "40m.html");
    EXPECT_NE(html.find("<dd>2 read, 0 stored, 2 rejected</dd>"), std::string::npos);
    EXPECT_NE(html.find("<tfoot><tr><td>Total</td><td>0</td><td>0</td><td>0</td>"),
              std::string::npos);
    EXPECT_NE(html.find("No band has a row in the result"), std::string::npos);
    EXPECT_NE(html.find("Not a contest band (2)"), std::string::npos);
}

TEST(ReportRun, HostileLogTextsAreEscaped) {
    const TempFolder folder;
    // The call holds markup, and the own call given with --call would close the title element if
    // it were written raw.
    const std::string call = "<img src=x onerror=alert(1)>";
    // The same call on two records makes the second QSO a duplicate, so the call also appears
    // among the findings.
    std::ofstream(folder.path() / "hostile.adi")
        << "<EOH>\n<CALL:" << call.size() << ">" << call
        << " <QSO_DATE:8>20250309 <TIME_ON:4>0700 <BAND:3>80m <MODE:2>CW <STX_STRING:3>001 "
           "<SRX_STRING:3>001 <STATION_CALLSIGN:6>DL1ABC <EOR>\n"
        << "<CALL:" << call.size() << ">" << call
        << " <QSO_DATE:8>20250309 <TIME_ON:4>0701 <BAND:3>80m <MODE:2>CW <STX_STRING:3>002 "
           "<SRX_STRING:3>002 <STATION_CALLSIGN:6>DL1ABC <EOR>\n";
    const ProcessResult run =
        runUbaspring(reportArgs("hostile.adi", {"--call", "</title><b>"}), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Calls reach the plug-in in capitals.
    const std::string html = bytesOf(folder.path() / "hostile.html");
    // The plug-in receives calls in capitals, so raw markup would show up as <IMG and <B>; the
    // checks look for those forms.
    EXPECT_EQ(html.find("<IMG"), std::string::npos);
    EXPECT_EQ(html.find("<B>"), std::string::npos);
    EXPECT_NE(html.find("&lt;IMG SRC=X ONERROR=ALERT(1)&gt;"), std::string::npos); // the dupe
    // The own call lands in the page heading, escaped.
    EXPECT_NE(html.find("<h1>UBA Spring Contest: &lt;/TITLE&gt;&lt;B&gt;</h1>"), std::string::npos);
}

// The log over two Sundays, in time order and shuffled: the same page but for the header, which
// says how many QSOs moved; a section per Sunday, each on its own hours.
TEST(ReportRun, AShuffledLogGivesTheSamePage) {
    const TempFolder folder;
    // The same twelve records, once in time order and once in the fixed shuffled order, both sent
    // by a foreign station without a section.
    std::ofstream(folder.path() / "ordered.adi") << twoSundayLog("DL1ABC", "", false);
    std::ofstream(folder.path() / "shuffled.adi") << twoSundayLog("DL1ABC", "", true);
    for (const char* log : {"ordered", "shuffled"}) {
        // Each run gets its own folder and page name, so the outputs of the two runs stay apart.
        const ProcessResult run =
            runUbaspring(reportArgs(std::string(log) + ".adi",
                                    {"--dir", log, "--out", std::string(log) + ".html"}),
                         folder.path());
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }
    const std::string ordered = bytesOf(folder.path() / "ordered.html");
    const std::string shuffled = bytesOf(folder.path() / "shuffled.html");
    // Three charts for each of the two Sundays.
    ASSERT_EQ(chartsOf(ordered).size(), 6u); // three charts a Sunday
    EXPECT_EQ(chartsOf(shuffled), chartsOf(ordered));
    // Everything inside <main> must match; only the header may differ, and only the header notes
    // the shuffled order.
    EXPECT_EQ(mainOf(shuffled), mainOf(ordered));
    EXPECT_EQ(ordered.find("not in time order"), std::string::npos);
    EXPECT_NE(shuffled.find("not in time order"), std::string::npos);

    // The first Sunday holds the first seven records, the last at 08:41, so its hours run from
    // 07:00 to 09:00; the second holds five, the last at 10:55, so it runs from 07:00 to 11:00.
    EXPECT_NE(ordered.find("<h2>2025-03-09, 07:00 to 09:00 UTC: 7 QSOs</h2>"), std::string::npos);
    EXPECT_NE(ordered.find("<h2>2025-03-30, 07:00 to 11:00 UTC: 5 QSOs</h2>"), std::string::npos);
    // One score heading per Sunday. For the best stretches below: leaving out the 07:12 duplicate,
    // the hour from 07:01 holds the records at 07:01, 07:03, 07:09 and 07:25, and the ten minutes
    // from 07:01 hold the first three of them.
    EXPECT_EQ(occurrences(ordered, "<h3>Score, with the QSOs of each 10 minutes</h3>"), 2u);
    // The best stretches of the first Sunday: 4 QSOs that count from 07:01 in an hour (the
    // duplicate and the 40m QSO apart), 2 in ten minutes.
    EXPECT_NE(ordered.find("<li>Best 60 minutes: 4 QSOs from 07:01 UTC</li><li>Best 10 minutes: "
                           "3 QSOs from 07:01 UTC</li>"),
              std::string::npos);
    // The duplicate links to the QSO it repeats; LGE on 2m was brought by ON4LGV at 07:02.
    EXPECT_NE(ordered.find("<span class=\"bad\">duplicate</span> of <a href=\"#q1\">QSO 1</a>"),
              std::string::npos);
    // Ids number the QSOs from one in time order: #q1 is the first record, and #q8 is the eighth,
    // the first QSO of the second Sunday, which brought LGE on 2m.
    EXPECT_NE(ordered.find("LGE<span class=\"by\"><a href=\"#q8\">ON4LGV 07:02</a>"),
              std::string::npos);
}

// Each case's page agrees with `score` of the same log, and links only to what it holds.
struct AgreeCase {
    // The case name, used both as the test name and as the file name of the written log.
    const char* name;
    const char* log;     // a sample log, or empty for the two-Sunday log
    const char* ownCall; // of the two-Sunday log
    const char* ownSection;
    // The rule set that both runs are given with --rules.
    const char* rules;
};

class PageAgreesWithScore : public ::testing::TestWithParam<AgreeCase> {};

struct PartOutput {
    std::string name; // empty for a log scored as one contest
    std::string result;
    std::string errorLog;
};

// The result and err.txt of each part, as `score` prints and writes them: one part when the
// output names none.
std::vector<PartOutput> partsOf(const std::string& out, const std::string& errorLog) {
    std::vector<PartOutput> parts;
    // Output that does not start with Part is one contest, and err.txt is then taken whole.
    if (!out.starts_with("Part ")) {
        return {{"", out, errorLog}};
    }
    for (std::size_t at = 0; at != std::string::npos;) {
        // Searching from at + 1 skips the Part that starts the current slice; the last slice runs
        // to the end of the output.
        const std::size_t next = out.find("\nPart ", at + 1);
        const std::string result = out.substr(at, next == std::string::npos ? next : next - at);
        // The name is the text after the first ": " up to the end of the first line, with any
        // trailing carriage return dropped; the result is everything after that line.
        const std::size_t nameAt = result.find(": ") + 2;
        std::string name = result.substr(nameAt, result.find('\n') - nameAt);
        if (name.ends_with('\r')) {
            name.pop_back();
        }
        parts.push_back({name, result.substr(result.find('\n') + 1), ""});
        // The next slice starts at the word Part itself, just past the newline before it.
        at = next == std::string::npos ? next : next + 1;
    }
    std::size_t part = 0;
    // err.txt is split at its == lines: in order, each part takes the lines after its heading
    // through the newline before the next heading, and headings beyond the number of parts found
    // are skipped.
    for (std::size_t at = errorLog.find("== "); at != std::string::npos; ++part) {
        const std::size_t start = errorLog.find('\n', at) + 1;
        const std::size_t next = errorLog.find("\n== ", start);
        if (part < parts.size()) {
            parts[part].errorLog = errorLog.substr(
                start, next == std::string::npos ? std::string::npos : next + 1 - start);
        }
        at = next == std::string::npos ? next : next + 1;
    }
    return parts;
}

TEST_P(PageAgreesWithScore, FigureForFigure) {
    const AgreeCase& c = GetParam();
    const TempFolder folder;
    std::string log = std::string(c.name) + ".adi";
    // An empty log field means the two-Sunday log, written under the case's name into the working
    // folder.
    if (*c.log != '\0') {
        log = kExamples + "/" + c.log;
    } else {
        std::ofstream(folder.path() / log) << twoSundayLog(c.ownCall, c.ownSection, false);
    }
    std::vector<std::string> extra = {"--rules", c.rules};
    // score and report write into separate folders, so their err.txt files do not mix; the report
    // must then print exactly what score printed.
    const ProcessResult score = runUbaspring(
        {"score", log, "--cty", kCountryFile, "--dir", "score", "--rules", c.rules}, folder.path());
    ASSERT_EQ(score.exitStatus, 0) << score.err;
    const ProcessResult report =
        runUbaspring(reportArgs(log, {"--dir", "report", "--rules", c.rules, "--out", "page.html"}),
                     folder.path());
    ASSERT_EQ(report.exitStatus, 0) << report.err;
    EXPECT_EQ(report.out, score.out);
    // The parts are split from score's output and score's err.txt, not from the report's.
    const auto parts = partsOf(score.out, bytesOf(folder.path() / "score" / "err.txt"));
    std::vector<std::string> pages;
    // Pages are looked for in the working folder only, and their number must equal the number of
    // parts.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".html") {
            pages.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(pages.size(), parts.size());
    std::size_t rows = 0;
    for (const PartOutput& part : parts) {
        SCOPED_TRACE(part.name);
        // The page that names the part, or the one page.
        std::string html;
        for (const std::string& page : pages) {
            const std::string bytes = bytesOf(folder.path() / page);
            // A part's page is the one whose Part of the contest entry begins with the part's name
            // followed by a comma; an unnamed part takes every page in turn and keeps the last one
            // read.
            if (part.name.empty() || bytes.find("<dt>Part of the contest</dt><dd>" + part.name +
                                                ",") != std::string::npos) {
                html = bytes;
            }
        }
        ASSERT_FALSE(html.empty());
        // The page's own row count is passed as the number of QSOs read, and it is summed over the
        // parts.
        const std::size_t read = static_cast<std::size_t>(occurrences(html, "<tr id=\"q"));
        expectPageAgrees(html, part.result, part.errorLog, read);
        rows += read;
    }
    // For the two-Sunday log, the rows of all parts together must be its twelve QSOs.
    EXPECT_EQ(rows, *c.log != '\0' ? rows : kTwoSundayQsos);
}

// Every log runs under both rule sets, and the case name becomes the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(
    Logs, PageAgreesWithScore,
    ::testing::Values(AgreeCase{"foreign", "dl2hbx-80m-cw.adi", "", "", "classic"},
                      AgreeCase{"foreign2024", "dl2hbx-80m-cw.adi", "", "", "2024"},
                      AgreeCase{"belgian", "on4bjr-ssb.adi", "", "", "classic"},
                      AgreeCase{"belgian2024", "on4bjr-ssb.adi", "", "", "2024"},
                      AgreeCase{"twoSundaysForeign", "", "DL1ABC", "", "classic"},
                      AgreeCase{"twoSundaysForeign2024", "", "DL1ABC", "", "2024"},
                      AgreeCase{"twoSundaysBelgian", "", "ON4ABC", "WLD", "classic"},
                      AgreeCase{"twoSundaysBelgian2024", "", "ON4ABC", "WLD", "2024"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Belgian station's prefix worked on one band only is shown on the others as worked there,
// not as missed.
TEST(ReportRun, APrefixWorkedOnlyOnAnotherBandIsNotMissed) {
    const TempFolder folder;
    // In the two-Sunday table the PA record is on 80m and the DL record is on 2m, so for a Belgian
    // station each prefix is worked on one band and must show as elsewhere on the other.
    std::ofstream(folder.path() / "belgian.adi") << twoSundayLog("ON4ABC", "WLD", false);
    const ProcessResult run = runUbaspring(reportArgs("belgian.adi"), folder.path());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string html = bytesOf(folder.path() / "belgian.html");
    EXPECT_NE(html.find("<li class=\"elsewhere\" title=\"DL: worked only on 2m\">"),
              std::string::npos);
    EXPECT_NE(html.find("<li class=\"elsewhere\" title=\"PA: worked only on 80m\">"),
              std::string::npos);
    EXPECT_NE(html.find("<li class=\"worked\" title=\"PA: worked\">"), std::string::npos);
}

TEST(ReportRun, APageThatCannotBeWrittenIsAnOutputNotProduced) {
    const TempFolder folder;
    // /proc takes no new file, whoever asks.
    const ProcessResult run = runUbaspring(
        reportArgs(kExamples + "/dl2hbx-80m-cw.adi", {"--out", "/proc/ubaspring-report.html"}),
        folder.path());
    // Exit status 1 marks an output not produced, and the result has still been printed in full.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, golden("dl2hbx-result.txt"));
    EXPECT_NE(run.err.find("the report /proc/ubaspring-report.html was not written: "),
              std::string::npos)
        << run.err;
}

// A refused command line: the case name, the arguments, and a piece of the single error line that
// is expected.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportRefused : public ::testing::TestWithParam<RefusedCase> {};

// Bad input: exit status 2, one line, and nothing written, not even the contest folder.
TEST_P(ReportRefused, NothingWritten) {
    const TempFolder folder;
    // The working folder starts with a sample log and a log that has a header but no record;
    // nothing else may be there afterwards.
    fs::copy_file(kExamples + "/dl2hbx-80m-cw.adi", folder.path() / "log.adi");
    std::ofstream(folder.path() / "empty.adi") << "No QSO yet\n<ADIF_VER:5>3.1.4 <EOH>\n";
    const ProcessResult run = runUbaspring(GetParam().args, folder.path());
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // Only the two inputs may remain, so neither the --dir folder nor a page was created.
    EXPECT_EQ(left, (std::vector<std::string>{"empty.adi", "log.adi"}));
}

// --out belongs to report and --report belongs to score, so each one given to the other command is
// an unknown option.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ReportRefused,
    ::testing::Values(
        RefusedCase{"LogWithoutQsos", {"report", "empty.adi", "--dir", "c"}, "no QSO records"},
        RefusedCase{"MissingFolder",
                    {"report", "log.adi", "--out", "nowhere/r.html", "--dir", "c"},
                    "does not exist"},
        RefusedCase{
            "PageIsAFolder", {"report", "log.adi", "--out", ".", "--dir", "c"}, "is a folder"},
        RefusedCase{"PageWouldReplaceTheLog",
                    {"report", "log.adi", "--out", "log.adi", "--dir", "c"},
                    "would replace the log"},
        RefusedCase{"OutIsForReport", {"score", "log.adi", "--out", "r.html"}, "unknown option"},
        RefusedCase{
            "ReportIsForScore", {"report", "log.adi", "--report", "r.html"}, "unknown option"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ubaspring::test
