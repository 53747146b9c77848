/*
 * Builds the results page as one string. resultsPage writes the head, with the inline style and
 * the part's description, and then appends a table per category in kCategories order, the club
 * table and the checking section, with every helper adding to the same string. Each text taken
 * from the logs or the standings passes through appendEscaped. Row order is the order Standings
 * already holds, and ranks() only supplies the place shown beside each row.
 */
#include "host/adjudication/results_page.h"

#include "host/adjudication/csv_files.h"
#include "host/report/html_text.h"

#include <string_view>

namespace ubaspring::adjudication {
namespace {

using report::appendEscaped;

// The second column holds the call or the section and is left-aligned, while all the figures are
// right-aligned. The .scroll wrapper lets a wide table scroll sideways on a narrow screen instead
// of widening the page.
constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 62rem; padding: 1rem; color: #111; background: #fff;
  font: 16px/1.45 system-ui, "DejaVu Sans", sans-serif; }
h1 { font-size: 1.5rem; margin: 0 0 .5rem; }
h2 { font-size: 1.25rem; margin: 2rem 0 .5rem; border-bottom: 2px solid #111; }
p { margin: .4rem 0; }
.scroll { overflow-x: auto; }
table { border-collapse: collapse; margin: .5rem 0; }
th, td { padding: .25rem .7rem; border-bottom: 1px solid #bbb; text-align: right; }
th:nth-child(2), td:nth-child(2) { text-align: left; }
thead th { border-bottom: 2px solid #111; }
td.call { font-family: ui-monospace, "DejaVu Sans Mono", monospace; }
dl { display: grid; grid-template-columns: max-content 1fr; gap: .15rem 1rem; }
dt { font-weight: 600; }
dd { margin: 0; }
@media print { body { max-width: none; } h2 { break-after: avoid; } }
)css";

// An empty kind gives a plain td. Any other kind becomes the class attribute without escaping, so
// callers pass only fixed names such as "call".
void cell(std::string& html, std::string_view text, std::string_view kind = "") {
    html += kind.empty() ? "<td>" : "<td class=\"" + std::string(kind) + "\">";
    appendEscaped(html, text);
    html += "</td>";
}

// The category's list is found by the enum's value as an index into standings.categories, so the
// order of Category must match the order of that array.
void categoryTable(std::string& html, const Adjudication& a, Category category) {
    const std::vector<EntrantResult>& list =
        a.standings.categories[static_cast<std::size_t>(category)];
    html += "<h2>";
    appendEscaped(html, categoryName(category));
    html += "</h2>\n";
    if (list.empty()) {
        html += "<p>No log in this category.</p>\n";
        return;
    }
    html += "<div class=\"scroll\"><table>\n<thead><tr><th>Rank</th><th>Call</th>"
            "<th>Section</th><th>Checked score</th><th>Claimed score</th><th>QSOs</th>"
            "<th>Multipliers</th><th>QSOs claimed</th></tr></thead>\n<tbody>\n";
    // places[i] is the place of list[i], worked out from the checked score over a list that rank()
    // has already put best first.
    const std::vector<std::size_t> places =
        ranks(list, [](const EntrantResult& r) { return r.scores.checked.score; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntrantResult& result = list[i];
        const Entrant& entrant = a.logs.entrants()[result.entrant];
        html += "<tr>";
        // An entrant whose replay did not finish gets an empty rank cell, and each of its figures
        // reads "not scored" in place of the numbers its EntrantScores holds.
        const bool scored = result.scores.scored;
        cell(html, scored ? std::to_string(places[i]) : "");
        cell(html, a.logs.callText(entrant.call), "call");
        cell(html, a.logs.sections().text(entrant.section));
        const auto figure = [scored](long long value) {
            return scored ? std::to_string(value) : std::string("not scored");
        };
        // The cells follow the header's order: checked and claimed score, then the checked QSOs
        // and multipliers, then the claimed QSOs.
        cell(html, figure(result.scores.checked.score));
        cell(html, figure(result.scores.claimed.score));
        cell(html, figure(result.scores.checked.qsos));
        cell(html, figure(result.scores.checked.multipliers));
        cell(html, figure(result.scores.claimed.qsos));
        html += "</tr>\n";
    }
    html += "</tbody></table></div>\n";
}

void clubTable(std::string& html, const Adjudication& a) {
    html += "<h2>Clubs (UBA sections)</h2>\n<p>A section's score is the sum of the checked "
            "scores of the Belgian entrants who send it, QRP stations included; XXX, sent by "
            "stations outside the UBA, is no club.</p>\n";
    const std::vector<ClubResult>& clubs = a.standings.clubs;
    if (clubs.empty()) {
        html += "<p>No Belgian entrant sends a UBA section.</p>\n";
        return;
    }
    html += "<div class=\"scroll\"><table>\n<thead><tr><th>Rank</th><th>Section</th>"
            "<th>Score</th><th>Entrants</th></tr></thead>\n<tbody>\n";
    // Clubs arrive already sorted by score, then by members, then by section, so places only
    // numbers them.
    const std::vector<std::size_t> places =
        ranks(clubs, [](const ClubResult& club) { return club.score; });
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        html += "<tr>";
        cell(html, std::to_string(places[i]));
        cell(html, a.logs.sections().text(clubs[i].section), "call");
        cell(html, std::to_string(clubs[i].score));
        cell(html, std::to_string(clubs[i].members));
        html += "</tr>\n";
    }
    html += "</tbody></table></div>\n";
}

// The tolerance is written into the text, so a run with a different tolerance explains itself.
// Each verdict in kVerdictsListed gets a term with its count over all logs.
void checking(std::string& html, const Adjudication& a) {
    html += "<h2>How the logs were checked</h2>\n<p>Each QSO was looked for in the log of the "
            "station worked: both calls, band and mode, the times within " +
            std::to_string(a.toleranceMinutes) +
            " minutes. Good QSOs and uniques keep their credit; every other QSO is left out of "
            "the checked score and costs nothing more. Both scores are the plug-in's own, from "
            "the whole log (claimed) and from the QSOs that keep their credit (checked).</p>\n"
            "<dl>\n";
    for (const Verdict verdict : kVerdictsListed) {
        html += "<dt>";
        appendEscaped(html, verdictName(verdict));
        const std::size_t count = a.standings.verdicts[static_cast<std::size_t>(verdict)];
        // Only a count of exactly 1 is singular, so 0 gives "0 QSOs" and 1 gives "1 QSO".
        html += "</dt><dd>" + std::to_string(count) + (count == 1 ? " QSO" : " QSOs") + "</dd>\n";
    }
    html += "</dl>\n";
}

} // namespace

std::string resultsPage(const Adjudication& a) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>UBA Spring Contest results: ";
    // The part's description appears twice, once in the title and once in the first paragraph, and
    // both copies are escaped.
    appendEscaped(html, a.part.describe());
    html += "</title>\n<style>";
    html += kStyle;
    html += "</style>\n</head>\n<body>\n<h1>UBA Spring Contest results</h1>\n<p>";
    appendEscaped(html, a.part.describe());
    // The counts shown are of the logs read and of every QSO across all of them.
    html += ". " + std::to_string(a.logs.entrants().size()) + " logs, " +
            std::to_string(a.logs.qsos().size()) + " QSOs.</p>\n";
    for (const Category category : kCategories) {
        categoryTable(html, a, category);
    }
    clubTable(html, a);
    checking(html, a);
    html += "</body>\n</html>\n";
    return html;
}

} // namespace ubaspring::adjudication
