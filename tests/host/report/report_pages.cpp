/*
 * Builds the shared two-Sunday test log as ADIF text and checks a generated report page against
 * the plug-in's result text and err.txt. twoSundayLog writes every record of the fixed QSO table
 * through field, either in table order or in a fixed shuffled order. Serials are tied to the table
 * position, so both orders carry the same exchanges. expectPageAgrees reads the result table and
 * looks for its figures in the page, then sums the rate tables' footers per band. It matches each
 * grouped err.txt finding to a list item, and last it gathers every id to check that ids are
 * unique and that each href points to one of them. chartsOf and mainOf cut out the parts of two
 * pages that a test compares.
 */
#include "tests/host/report/report_pages.h"

#include "host/report/findings.h"
#include "host/report/html_text.h"
#include "host/report/result_table.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace ubaspring::test {
namespace {

// One QSO of the test log as the other station sent it; received is copied as it stands into
// SRX_STRING, serial first and section after it when there is one.
struct LogQso {
    const char* call;
    const char* date;
    const char* time;
    const char* band;
    const char* mode;
    const char* received;
};

// 80m CW on 2025-03-09, 2m on 2025-03-30: ON4LGV twice on 80m CW (a duplicate), XYZ (no
// section), a 40m QSO, PA3GVR (outside Belgium), and LGE again on 2m.
constexpr LogQso kQsos[] = {
    {"ON4LGV", "20250309", "0701", "80m", "CW", "014 LGE"},
    {"OQ5MCW", "20250309", "0703", "80m", "CW", "9 ACC"},
    {"PA3GVR", "20250309", "0709", "80m", "CW", "037"},
    {"ON4LGV", "20250309", "0712", "80m", "CW", "015 LGE"},
    {"ON7DWK", "20250309", "0725", "80m", "CW", "12 XYZ"},
    {"ON4GVT", "20250309", "0805", "40m", "CW", "041 GNT"},
    {"OT3RBX", "20250309", "0841", "80m", "CW", "029 ARC"},
    {"ON4LGV", "20250330", "0702", "2m", "SSB", "003 LGE"},
    {"ON5TLB", "20250330", "0714", "2m", "SSB", "033 TLS"},
    {"DL5ZZZ", "20250330", "0730", "2m", "SSB", "002"},
    {"OO6KVR", "20250330", "0907", "2m", "SSB", "010 KTK"},
    {"ON4NOK", "20250330", "1055", "2m", "SSB", "022 NOK"},
};

std::string field(const std::string& name, const std::string& value) {
    // Writes one ADIF field as <NAME:length>value followed by a space, with the length counted in
    // bytes of value: field("BAND", "80m") gives "<BAND:3>80m ".
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Each search starts one past the last hit, so overlapping hits count: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace

std::string twoSundayLog(const std::string& ownCall, const std::string& ownSection, bool shuffled) {
    // Keeps the header's kTwoSundayQsos, which tests compare row counts with, equal to the table's
    // size.
    static_assert(std::size(kQsos) == kTwoSundayQsos);
    // Out of order: the second Sunday first, each half newest first but for one.
    const std::vector<std::size_t> order =
        shuffled ? std::vector<std::size_t>{9, 7, 11, 8, 10, 3, 0, 6, 5, 1, 4, 2}
                 : std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // A header line before <EOH>, then one line per record ending in <EOR>.
    std::string log = "Two Sundays of the UBA Spring Contest\n<EOH>\n";
    for (std::size_t i : order) {
        const LogQso& q = kQsos[i];
        // The serial follows the record's place in kQsos, not its place in the written order, so
        // the shuffled log sends the same serial with each QSO; the padding gives three digits
        // while there are fewer than 100 records: index 0 gives "001" and index 9 gives "010".
        const std::string serial = (i < 9 ? "00" : "0") + std::to_string(i + 1);
        // CW records get 599 both ways and the others 59; the own section, when given, follows the
        // serial in STX_STRING, as in "001 WLD".
        log += field("CALL", q.call) + field("QSO_DATE", q.date) + field("TIME_ON", q.time) +
               field("BAND", q.band) + field("MODE", q.mode) +
               field("RST_SENT", std::string(q.mode) == "CW" ? "599" : "59") +
               field("RST_RCVD", std::string(q.mode) == "CW" ? "599" : "59") +
               field("STX_STRING", ownSection.empty() ? serial : serial + " " + ownSection) +
               field("SRX_STRING", q.received) + field("STATION_CALLSIGN", ownCall) + "<EOR>\n";
    }
    return log;
}

std::vector<std::string> chartsOf(const std::string& html) {
    std::vector<std::string> charts;
    for (std::size_t at = html.find("<svg class=\"chart\""); at != std::string::npos;
         at = html.find("<svg class=\"chart\"", at + 1)) {
        // Each chart runs from its opening tag through the first </svg> after it, the 6 being the
        // length of that closing tag.
        charts.push_back(html.substr(at, html.find("</svg>", at) + 6 - at));
    }
    return charts;
}

std::string mainOf(const std::string& html) {
    const std::size_t start = html.find("<main>");
    // The slice keeps <main> but stops before </main>; a page without <main> gives an empty
    // string.
    return start == std::string::npos ? std::string()
                                      : html.substr(start, html.find("</main>") - start);
}

void expectPageAgrees(const std::string& html, const std::string& resultText,
                      const std::string& errorLog, std::size_t qsosRead) {
    // ASSERT returns from this function when the result text does not parse, so the later checks
    // never run on a missing table.
    const auto table = report::readResultTable(resultText);
    ASSERT_TRUE(table.has_value()) << resultText;
    for (const report::ResultRow& row : table->bands) {
        // A band's row must appear with exactly this markup: the label, then QSOs, points and
        // multipliers, each in its own cell.
        EXPECT_NE(html.find("<tr><td>" + row.label + "</td><td>" + std::to_string(row.qsos) +
                            "</td><td>" + std::to_string(row.points) + "</td><td>" +
                            std::to_string(row.multipliers) + "</td></tr>"),
                  std::string::npos)
            << row.label;
    }
    // The total row is matched only up to its multiplier cell, so whatever follows in that row is
    // not checked.
    EXPECT_NE(html.find("<tfoot><tr><td>Total</td><td>" + std::to_string(table->total.qsos) +
                        "</td><td>" + std::to_string(table->total.points) + "</td><td>" +
                        std::to_string(table->total.multipliers) + "</td>"),
              std::string::npos);
    // The score line is found by its ending: an equals sign, then the result's score right before
    // </p>.
    EXPECT_NE(html.find(" = " + std::to_string(table->score.score) + "</p>"), std::string::npos);

    // The QSOs per hour of every date, summed per band, are the result's QSOs of the band.
    std::map<std::string, std::int64_t> perBand;
    // In the ECMAScript grammar . does not match a line break, so a rates table is found only when
    // it has none inside; the lazy .*? ends each match at the first </table>.
    const std::regex rates(R"(<table class="result rates">.*?</table>)");
    for (auto t = std::sregex_iterator(html.begin(), html.end(), rates);
         t != std::sregex_iterator(); ++t) {
        const std::string text = t->str();
        std::vector<std::string> bands;
        // The column headings give the band of each footer column, the first heading being the UTC
        // column.
        const std::regex heading(R"(<th scope="col">([^<]*)</th>)");
        for (auto h = std::sregex_iterator(text.begin(), text.end(), heading);
             h != std::sregex_iterator(); ++h) {
            bands.push_back((*h)[1]);
        }
        const std::string foot = text.substr(text.find("<tfoot>"));
        // Only cells holding nothing but digits match, so a text cell in the footer is skipped and
        // does not shift the columns.
        const std::regex cell(R"(<td>(\d+)</td>)");
        std::size_t column = 1; // after UTC
        for (auto c = std::sregex_iterator(foot.begin(), foot.end(), cell);
             c != std::sregex_iterator() && column + 1 < bands.size(); ++c, ++column) {
            perBand[bands[column]] += std::stoll((*c)[1]);
        }
    }
    for (const report::ResultRow& row : table->bands) {
        EXPECT_EQ(perBand[row.label], row.qsos) << "QSOs per hour on " << row.label;
        // Erasing each band the result has leaves only the bands that the rate tables show but the
        // result lacks, and each of these must sum to zero.
        perBand.erase(row.label);
    }
    for (const auto& [band, qsos] : perBand) {
        EXPECT_EQ(qsos, 0) << band << " counts QSOs the result does not have";
    }

    // Every QSO has its row, every line of err.txt is a finding linked to a row.
    EXPECT_EQ(occurrences(html, "<tr id=\"q"), qsosRead);
    // Findings are grouped as the page groups them; a group that is not empty must show its title
    // with its count in parentheses.
    const report::Findings findings = report::groupFindings(report::errorLogLines(errorLog));
    for (const report::FindingGroup& group : findings.groups) {
        if (!group.findings.empty()) {
            EXPECT_NE(html.find(std::string(group.title) + " (" +
                                std::to_string(group.findings.size()) + ")"),
                      std::string::npos)
                << group.title;
        }
        for (const report::Finding& finding : group.findings) {
            // A finding's list item has the id e followed by its err.txt line number, then the QSO
            // text escaped the way the page escapes it.
            const std::size_t at =
                html.find("<li id=\"e" + std::to_string(finding.line) + "\"><code>" +
                          report::escaped(finding.qso) + "</code>");
            ASSERT_NE(at, std::string::npos) << finding.qso;
            // The item ends at the next </li> and must hold a link to a QSO row.
            const std::string item = html.substr(at, html.find("</li>", at) - at);
            EXPECT_NE(item.find("QSO <a href=\"#q"), std::string::npos) << item;
        }
    }

    // Every link leads to an element of the page, and nothing leads out of it.
    std::set<std::string> ids;
    // The leading space keeps attribute names that only end in id, such as data-id, out of the
    // set; a repeated id makes the insert fail.
    const std::regex id(R"re( id="([^"]+)")re");
    for (auto i = std::sregex_iterator(html.begin(), html.end(), id); i != std::sregex_iterator();
         ++i) {
        EXPECT_TRUE(ids.insert((*i)[1]).second) << "twice: " << (*i)[1];
    }
    const std::regex href(R"re(href="([^"]*)")re");
    for (auto h = std::sregex_iterator(html.begin(), html.end(), href); h != std::sregex_iterator();
         ++h) {
        const std::string target = (*h)[1];
        // An href that does not start with # leads out of the page, and the ASSERT ends the check
        // there.
        ASSERT_TRUE(target.starts_with("#")) << target;
        EXPECT_TRUE(ids.contains(target.substr(1))) << "no element " << target;
    }
}

} // namespace ubaspring::test
