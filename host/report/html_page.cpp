/*
 * Builds the whole report as one HTML document in a single string, with the stylesheet inlined,
 * from a ContestReport that already holds the timeline, fates, multiplier grid, findings and the
 * plug-in's result. htmlPage calls the section writers in page order: header, result, costs,
 * multipliers, one section per date plus the untimed QSOs, then findings. Every writer appends to
 * the same string, using add for markup and addText, which escapes, for text from the log, the
 * plug-in or the report. Sections link to one another through shared ids: cost rows point at
 * "findings-<group>" headings, and findings point at QSO anchors from qsoAnchor.
 */
#include "host/report/html_page.h"

#include "facts/contest_rules.h"
#include "host/report/html_text.h"
#include "host/report/multiplier_grid.h"
#include "host/report/qso_table.h"
#include "host/report/svg_chart.h"
#include "host/report/time_series.h"
#include "platform/date_time.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace ubaspring::report {
namespace {

// The class names here must match those the writers below put out (note, grid, worked, missed,
// elsewhere, unclear, where, by, new, bad). Print rules hide details, so the raw result text stays
// off paper, and keep figures, chips and rows whole across pages. On narrow screens the QSO table
// drops its head and wraps each row as a line of cells.
constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 62rem; padding: 1rem; color: #111; background: #fff;
  font: 16px/1.45 system-ui, "DejaVu Sans", sans-serif; }
h1 { font-size: 1.5rem; margin: 0 0 .5rem; overflow-wrap: anywhere; }
h2 { font-size: 1.25rem; margin: 2rem 0 .5rem; border-bottom: 2px solid #111; }
h3 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
p { margin: .4rem 0; }
.facts { display: grid; grid-template-columns: max-content 1fr; gap: .15rem 1rem; margin: 0; }
.facts dt { font-weight: 600; }
.facts dd { margin: 0; overflow-wrap: anywhere; }
.note { border-left: 4px solid #D55E00; padding: .2rem .6rem; background: #fff4ec; }
.note::before { content: "Note: "; font-weight: 600; }
table.result { border-collapse: collapse; margin: .5rem 0; }
table.result caption { text-align: left; font-weight: 600; padding-bottom: .3rem; }
table.result th, table.result td { padding: .25rem .8rem; border-bottom: 1px solid #bbb;
  text-align: right; }
table.result th:first-child, table.result td:first-child { text-align: left; }
table.result tfoot td { font-weight: 700; border-top: 2px solid #111; border-bottom: none; }
.score { font-size: 1.2rem; font-weight: 700; }
.credit { color: #444; font-size: .9rem; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; font: .85rem/1.35 ui-monospace,
  "DejaVu Sans Mono", monospace; background: #f4f4f4; padding: .5rem; tab-size: 8; }
.legend { list-style: none; padding: 0; margin: .3rem 0; display: flex; flex-wrap: wrap;
  gap: .2rem 1.2rem; font-size: .95rem; }
.legend li { display: flex; align-items: center; gap: .35rem; }
.grid { list-style: none; padding: 0; margin: .3rem 0 .8rem; display: grid; gap: .25rem;
  grid-template-columns: repeat(auto-fill, minmax(6.5rem, 1fr)); }
.grid li { font: 600 .95rem ui-monospace, "DejaVu Sans Mono", monospace; text-align: center;
  padding: .15rem .1rem; border-radius: .3rem; overflow-wrap: anywhere; }
.grid .mark { display: inline-block; width: 1.2em; }
.worked { background: #0072B2; color: #fff; border: 2px solid #0072B2; }
.missed { background: #fff; color: #333; border: 2px dashed #888; font-weight: 400; }
.unclear { background: #fff; color: #111; border: 2px dotted #D55E00; }

.grid .by { display: block; font: 400 .75rem system-ui, "DejaVu Sans", sans-serif; }
.grid .by a { color: inherit; }
.elsewhere { background: #fff; color: #333; border: 2px solid #009E73; font-weight: 400; }
.swatch { display: inline-flex; align-items: center; justify-content: center; flex: none;
  width: 1.3em; height: 1.3em; border-radius: 50%; font-size: .8rem; line-height: 1; }
figure { margin: 1rem 0 1.5rem; }
section.date { border-top: 4px double #111; margin-top: 2rem; }
table.qsos { border-collapse: collapse; width: 100%; font-size: .9rem; margin: .3rem 0 1rem; }
table.qsos th, table.qsos td { padding: .15rem .4rem; border-bottom: 1px solid #ddd;
  text-align: left; vertical-align: top; overflow-wrap: anywhere; }
table.qsos td:first-child { text-align: right; color: #555; }
table.qsos tr.out td { background: #f6f6f6; }
table.qsos tr:target td, .findings li:target { background: #fff2a8; }
.new { color: #005a8c; }
.bad { color: #a03c00; font-weight: 600; }
ul.best { margin: .3rem 0; }
figure svg.chart { display: block; width: 100%; max-width: 46rem; height: auto; }
figcaption { font-size: .95rem; }
svg .grid { stroke: #ddd; stroke-width: 1; }
svg .base { stroke: #111; stroke-width: 1.5; }
svg text { fill: #222; }
svg.key { flex: none; }
.findings li { margin: .2rem 0; }
.findings code { white-space: pre-wrap; overflow-wrap: anywhere;
  font: .85rem/1.35 ui-monospace, "DejaVu Sans Mono", monospace; }
.findings .where { color: #555; font-size: .85rem; }
footer { margin-top: 2.5rem; color: #444; font-size: .85rem; border-top: 1px solid #bbb; }
@media (max-width: 30rem) {
  body { padding: .6rem; font-size: 15px; }
  .facts { grid-template-columns: 1fr; }
  .facts dd { margin-bottom: .3rem; }
  table.result th, table.result td { padding: .2rem .45rem; }
  svg.chart text { font-size: 23px; }
  table.qsos thead { display: none; }
  table.qsos, table.qsos tbody { display: block; }
  table.qsos tr { display: flex; flex-wrap: wrap; gap: 0 .6rem; padding: .2rem 0;
    border-bottom: 1px solid #ddd; }
  table.qsos td { display: block; padding: 0; border: none; }
  table.qsos td:last-child { flex-basis: 100%; }
}
@media print {
  @page { size: A4; margin: 14mm 12mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; margin-top: 1.2rem; }
  h3 { break-after: avoid; }
  figure, table.result, .grid li, .findings li, table.qsos tr { break-inside: avoid; }
  figure svg.chart { max-width: 16cm; }
  details { display: none; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)css";

// Appends markup as it stands; text from the log, the plug-in or the report goes through addText
// instead, which escapes it.
void add(std::string& html, std::string_view text) {
    html += text;
}

void addText(std::string& html, std::string_view text) {
    appendEscaped(html, text);
}

// Picks the singular only for exactly one: count(1, "QSO", "QSOs") gives "1 QSO", while count(0,
// "QSO", "QSOs") gives "0 QSOs".
std::string count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "2025-03-09 07:21"
std::string dateTimeText(Minute minute) {
    // A Minute divided by 1440 gives days, the unit COleDateTime holds.
    std::string text = stats::formatQsoTime(
        COleDateTime{static_cast<double>(minute) / 1440.0, stats::kDateTimeValid});
    // A 15-character text, the date then four clock digits, gets a colon at position 13:
    // "2025-03-09 0721" becomes "2025-03-09 07:21". Text of any other length is returned as it is.
    if (text.size() == 15) {
        text.insert(13, ":");
    }
    return text;
}

// One name/value pair of the facts list; both are escaped.
void fact(std::string& html, std::string_view name, std::string_view value) {
    add(html, "<dt>");
    addText(html, name);
    add(html, "</dt><dd>");
    addText(html, value);
    add(html, "</dd>");
}

void note(std::string& html, std::string_view text) {
    add(html, "<p class=\"note\">");
    addText(html, text);
    add(html, "</p>");
}

void header(std::string& html, const ContestReport& report) {
    const ReportHeader& h = report.header;
    const ContestTimeline& timeline = report.timeline;
    add(html, "<header><h1>UBA Spring Contest: ");
    addText(html, h.ownCall);
    add(html, "</h1><dl class=\"facts\">");
    fact(html, "Own call", h.ownCall);
    // Belgian stations get a text that depends on the rules in use; every other station gets the
    // UBA sections text.
    std::string multipliers = " (UBA sections are the multipliers)";
    if (h.belgian) {
        multipliers = h.publishedRules ? " (Belgian station: UBA sections and DXCC countries but "
                                         "ON are the multipliers)"
                                       : " (Belgian station: DXCC prefixes are the multipliers)";
    }
    fact(html, "Own DXCC prefix", h.ownPrefix + multipliers);
    if (h.publishedRules) {
        fact(html, "Rules", "the published rules of 2024, as the sponsor scores");
    }
    if (h.belgian) {
        // The own section is shown only for a Belgian station; an empty one reads "none stored"
        // rather than a blank value.
        fact(html, "Own UBA section", h.ownSection.empty() ? "none stored" : h.ownSection);
    }
    if (!h.part.empty()) {
        fact(html, "Part of the contest", h.part + ", scored as a contest of its own");
    }
    fact(html, "Log file", h.logFile);
    fact(html, "QSOs",
         std::to_string(h.read) + " read, " + std::to_string(h.stored) + " stored, " +
             std::to_string(h.rejected) + " rejected");
    // Both ends are needed for the two dated lines; otherwise a single line says no QSO has a date
    // and time.
    if (timeline.first() && timeline.last()) {
        fact(html, "First QSO", dateTimeText(*timeline.first()) + " UTC");
        fact(html, "Last QSO", dateTimeText(*timeline.last()) + " UTC");
    } else {
        fact(html, "Dates", "no QSO has a date and time");
    }
    add(html, "</dl>");
    // The note appears only when at least one QSO was moved, and says that the page follows the
    // worked order, not the file order.
    if (h.moved > 0) {
        note(html, "The log file was not in time order: " + count(h.moved, "QSO was", "QSOs were") +
                       " moved. The plug-in was given the QSOs in the order they were worked, and "
                       "this page follows that order.");
    }
    add(html, "</header>");
}

// Writes the result as a table when the plug-in's text was parsed into report.result; otherwise it
// shows that text verbatim.
void resultSection(std::string& html, const ContestReport& report) {
    add(html, "<section id=\"result\"><h2>Result</h2>");
    // The raw text goes out escaped inside pre, so its own layout is kept and any markup-like
    // characters stay text.
    if (!report.result) {
        note(html, "The plug-in's result text could not be read as a table; here it is as "
                   "returned.");
        add(html, "<pre>");
        addText(html, report.resultText);
        add(html, "</pre></section>");
        return;
    }
    const ResultTable& table = *report.result;
    add(html, "<table class=\"result\"><caption>");
    addText(html, table.title);
    add(html, "</caption><thead><tr><th scope=\"col\">Band</th>");
    for (const std::string& heading : table.headings) {
        add(html, "<th scope=\"col\">");
        addText(html, heading);
        add(html, "</th>");
    }
    add(html, "</tr></thead><tbody>");
    // One row writer serves both the band rows and the total in tfoot. Its cells are always label,
    // QSOs, points, multipliers, in that order, whatever table.headings holds.
    const auto row = [&html](const ResultRow& r) {
        add(html, "<tr><td>");
        addText(html, r.label);
        add(html, "</td><td>" + std::to_string(r.qsos) + "</td><td>" + std::to_string(r.points) +
                      "</td><td>" + std::to_string(r.multipliers) + "</td></tr>");
    };
    for (const ResultRow& band : table.bands) {
        row(band);
    }
    add(html, "</tbody><tfoot>");
    row(table.total);
    add(html, "</tfoot></table>");
    add(html, "<p class=\"score\">Score: " + std::to_string(table.score.points) + " points × " +
                  std::to_string(table.score.multipliers) +
                  " multipliers = " + std::to_string(table.score.score) + "</p>");
    add(html, "<p class=\"credit\">");
    addText(html, table.credit);
    // The raw text is kept under details, which the print rules hide.
    add(html, "</p><details><summary>The result text as the plug-in returned it</summary><pre>");
    addText(html, report.resultText);
    add(html, "</pre></details></section>");
}

// The legend's keys are round swatches with a mark and no code, so that none is read as a
// multiplier of the grid, whose chips are rounded boxes with a code.
void multiplierLegend(std::string& html, bool prefixes) {
    add(html, "<ul class=\"legend\"><li><span class=\"swatch worked\" aria-hidden=\"true\">✓"
              "</span>worked: the plug-in answers “no new multiplier”; with the QSO that brought "
              "it</li><li><span class=\"swatch missed\" aria-hidden=\"true\">·</span>missed: it "
              "answers “new multiplier”</li>");
    // The elsewhere key is offered only when the grid holds prefixes, the only cells that can be
    // worked on another band alone.
    if (prefixes) {
        add(html, "<li><span class=\"swatch elsewhere\" aria-hidden=\"true\">↔</span>worked "
                  "only on another band, which it names</li>");
    }
    add(html, "<li><span class=\"swatch unclear\" aria-hidden=\"true\">?</span>any other "
              "answer</li></ul>");
}

// Writes one chip: a class and mark from the cell's state, the code, a title that spells the state
// out, and below the code either the link to the QSO that brought it or the bands it was worked
// on.
void multiplierCell(std::string& html, const ContestTimeline& timeline,
                    const MultiplierCell& cell) {
    std::string_view kind = "unclear";
    std::string_view mark = "?";
    std::string stateText;
    // The checks run in this order and the first true one wins; a cell that is none of worked,
    // elsewhere or missed is unclear and shows the raw answer number.
    if (cell.worked()) {
        kind = "worked";
        mark = "✓";
        stateText = "worked";
    } else if (cell.elsewhereOnly()) {
        kind = "elsewhere";
        mark = "↔";
        stateText = "worked only on ";
        for (std::size_t b = 0; b < cell.otherBands.size(); ++b) {
            stateText += (b == 0 ? "" : ", ") + cell.otherBands[b];
        }
    } else if (cell.missed()) {
        kind = "missed";
        mark = "·";
        stateText = "missed";
    } else {
        stateText = "the call check answered " + std::to_string(cell.answer);
    }
    add(html, "<li class=\"");
    add(html, kind);
    // shownMultiplierCode gives the same text for the title and the chip, so both name the
    // multiplier alike.
    const std::string code = shownMultiplierCode(cell.code);
    add(html, "\" title=\"");
    addText(html, code);
    add(html, ": " + stateText + "\"><span class=\"mark\" aria-hidden=\"true\">");
    add(html, mark);
    add(html, "</span>");
    addText(html, code);
    // A first QSO link takes precedence; an elsewhere-only cell without one shows its band list
    // instead.
    if (cell.firstQso) {
        add(html, "<span class=\"by\">");
        appendQsoLink(html, timeline, *cell.firstQso);
        add(html, "</span>");
    } else if (cell.elsewhereOnly()) {
        add(html, "<span class=\"by\">");
        // Drops "worked only " from the state text: "worked only on 20m, 40m" becomes "on 20m,
        // 40m".
        addText(html, stateText.substr(std::string_view("worked only ").size()));
        add(html, "</span>");
    }
    add(html, "</li>");
}

// Writes one grid of chips per band, with a heading of worked against total, and notes where the
// call check and the result disagree.
void multiplierSection(std::string& html, const ContestReport& report) {
    const MultiplierGrid& grid = report.multipliers;
    add(html, "<section id=\"multipliers\"><h2>Multipliers per band</h2>");
    // countries is checked before sections, so a grid with both gets the combined intro, legend,
    // nouns and label.
    if (grid.countries) {
        add(html, "<p>Every UBA section, asked of the plug-in's call check as a Belgian "
                  "station sending it on that band, then the DXCC prefix of every QSO the plug-in "
                  "stored with a station outside Belgium, asked as a station of that prefix.</p>");
    } else if (grid.sections) {
        add(html, "<p>Every UBA section, asked of the plug-in's call check as a Belgian "
                  "station sending it on that band.</p>");
    } else {
        add(html, "<p>The DXCC prefix of every QSO the plug-in stored, asked of its call check "
                  "as a station of that prefix on each band.</p>");
    }
    // No bands means the result had no band rows; the section closes early, without a legend.
    if (grid.bands.empty()) {
        add(html, "<p>No band has a row in the result: no QSO was stored.</p></section>");
        return;
    }
    // A grid of sections alone has no elsewhere chips, so its legend leaves that key out.
    multiplierLegend(html, !grid.sections || grid.countries);
    for (const BandMultipliers& band : grid.bands) {
        const std::size_t worked = band.worked();
        add(html, "<h3>");
        addText(html, band.band);
        const char* one = grid.countries ? "multiplier" : grid.sections ? "section" : "prefix";
        const char* many = grid.countries ? "multipliers" : grid.sections ? "sections" : "prefixes";
        add(html, ": " + std::to_string(worked) + " of " + count(band.cells.size(), one, many) +
                      " worked</h3>");
        // A negative count from the result is read as zero before the comparison, so the cast to
        // an unsigned size cannot wrap.
        const auto counted = static_cast<std::size_t>(std::max(band.counted, 0));
        // The note shows only on a disagreement: 12 worked chips against a result count of 11
        // gives "finds 12 worked ... counts 11 multipliers".
        if (worked != counted) {
            note(html, "The call check finds " + std::to_string(worked) + " worked on " +
                           band.band + ", while the result counts " +
                           count(counted, "multiplier", "multipliers") + " there.");
        }
        add(html, "<ul class=\"grid\" aria-label=\"");
        addText(html, band.band);
        add(html, grid.countries  ? " sections and countries\">"
                  : grid.sections ? " sections\">"
                                  : " prefixes\">");
        for (const MultiplierCell& cell : band.cells) {
            multiplierCell(html, report.timeline, cell);
        }
        add(html, "</ul>");
        // A prefix with QSOs stored on this band, which the call check still calls new here, gets
        // a note of its own after the grid.
        for (const MultiplierCell& cell : band.cells) {
            if (cell.storedHere && cell.missed()) {
                note(html, "QSOs with the prefix " + shownMultiplierCode(cell.code) +
                               " were stored on " + band.band +
                               ", yet the call check answers “new multiplier” for it there (the "
                               "plug-in may count it under another prefix).");
            }
        }
    }
    add(html, "</section>");
}

// What each kind of finding cost: the points its QSOs did not score, and the multipliers that
// only they would have brought, as the plug-in's call check answers after the contest.
void costSection(std::string& html, const ContestReport& report) {
    const Findings& findings = report.findings;
    // Without a readable err.txt or any finding there is nothing to cost, so the section is left
    // out entirely.
    if (!report.errorLogProblem.empty() || findings.count() == 0) {
        return;
    }
    add(html, "<section id=\"costs\"><h2>What the findings cost</h2><p>Points: " +
                  std::to_string(stats::rules::kPointsPerQso) +
                  " for each QSO that scored nothing and would have scored had it been right (a "
                  "duplicate costs none: the QSO it repeats scored). Multipliers: those the "
                  "plug-in's call check still finds new on the band after the contest, for the "
                  "multiplier each QSO carried.</p><table class=\"result\"><thead><tr><th "
                  "scope=\"col\">Finding</th><th scope=\"col\">QSOs</th><th scope=\"col\">Points "
                  "lost</th><th scope=\"col\">Multipliers lost</th></tr></thead><tbody>");
    std::int64_t pointsTotal = 0;
    std::size_t multipliersTotal = 0;
    std::set<std::string> allLost;
    for (std::size_t g = 0; g < findings.groups.size(); ++g) {
        const FindingGroup& group = findings.groups[g];
        if (group.findings.empty()) {
            continue;
        }
        std::int64_t points = 0;
        std::set<std::string> lost;
        for (std::size_t f = 0; f < group.findings.size(); ++f) {
            // When findings are not tied to QSOs every q is kNoQso, which makes each finding of a
            // scoring kind cost points and none cost a multiplier.
            const std::uint32_t q = report.fates.linked ? report.fates.findingQsos[g][f] : kNoQso;
            // Duplicates and bad sections never cost points. A finding of any other kind costs
            // kPointsPerQso when it has no QSO or its QSO does not count: three such findings cost
            // 3 × kPointsPerQso.
            const bool scoresNothing = group.kind != FindingKind::Duplicate &&
                                       group.kind != FindingKind::BadSection &&
                                       (q == kNoQso || !report.fates.qsos[q].counts());
            points += scoresNothing ? stats::rules::kPointsPerQso : 0;
            // The bounds check guards q against a notCountedAnswers shorter than the QSO list;
            // only the answer kNewMultiplier counts as a lost multiplier.
            if (q != kNoQso && q < report.notCountedAnswers.size() &&
                report.notCountedAnswers[q] == kNewMultiplier) {
                const ContestTimeline::Qso& qso = report.timeline.qsos()[q];
                // The key is "band code", so two findings that carried the same multiplier on the
                // same band cost one.
                lost.insert(
                    report.timeline.bands()[qso.band] + " " +
                    multiplierCodeOf(report.multipliers,
                                     report.timeline.text(qso, ContestTimeline::ExchangeReceived),
                                     report.timeline.text(qso, ContestTimeline::Prefix)));
            }
        }
        pointsTotal += points;
        // allLost is the union over every group, so a multiplier lost by two kinds counts once in
        // the total but once in each of their rows.
        allLost.insert(lost.begin(), lost.end());
        // g is the same index findingsSection uses for its headings, so the link lands on that
        // group's heading; both writers skip empty groups alike.
        add(html, "<tr><td><a href=\"#findings-" + std::to_string(g) + "\">");
        addText(html, group.title);
        add(html, "</a></td><td>" + std::to_string(group.findings.size()) + "</td><td>" +
                      std::to_string(points) + "</td><td>" + std::to_string(lost.size()));
        if (!lost.empty()) {
            std::string names;
            for (const std::string& name : lost) {
                names += (names.empty() ? "" : ", ") + name;
            }
            add(html, " <span class=\"where\">(");
            addText(html, names);
            add(html, ")</span>");
        }
        add(html, "</td></tr>");
    }
    // Example: Exchange missing losing "40m ON4" and Not a contest mode losing the same key give
    // rows of 1 and 1 but a total of 1.
    multipliersTotal = allLost.size();
    add(html, "</tbody><tfoot><tr><td>Total</td><td>" + std::to_string(findings.count()) +
                  "</td><td>" + std::to_string(pointsTotal) + "</td><td>" +
                  std::to_string(multipliersTotal) + "</td></tr></tfoot></table>");
    if (!report.fates.linked) {
        note(html, "The findings could not be tied to their QSOs, so the multipliers they cost "
                   "are not known.");
    }
    add(html, "</section>");
}

void lineLegend(std::string& html, const std::vector<ChartLine>& lines) {
    add(html, "<ul class=\"legend\">");
    for (const ChartLine& line : lines) {
        add(html, "<li>" + lineSample(line.look));
        addText(html, line.figure.name);
        add(html, "</li>");
    }
    add(html, "</ul>");
}

// The band order is the order of the result's band rows; it is empty when the result could not be
// parsed, which turns off the per-band charts.
std::vector<std::string> bandOrderOf(const ContestReport& report) {
    std::vector<std::string> bands;
    if (report.result) {
        for (const ResultRow& row : report.result->bands) {
            bands.push_back(row.label);
        }
    }
    return bands;
}

// A whole day in minutes, cut to its first 10 characters, the date: "2025-03-09".
std::string dateText(Minute day) {
    return dateTimeText(day * kMinutesPerDay).substr(0, 10);
}

// Draws the score chart with QSO bars and its legend, then, only when a band order is known, one
// chart of multipliers and one of points per band. Chart ids start with the section id so they
// stay distinct across dates.
void charts(std::string& html, const ContestReport& report, const DateSection& section,
            const std::string& id, const std::vector<std::string>& bandOrder,
            const SectionBands& bands) {
    const ContestTimeline& timeline = report.timeline;
    const RateBars bars = rateBars(timeline, report.fates, section, bands);
    const TimeSpans steps = stepSpans(section);
    // The score chart carries a pointer to bars, which stays alive for the rest of this function,
    // past svgChart.
    Chart score{id + "-score",
                "Score and QSOs per " + std::to_string(bars.spans.minutes) + " minutes",
                steps,
                {},
                &bars};
    score.lines.push_back({scoreLine(timeline, section), kScoreLook});
    add(html, "<figure><figcaption><h3>Score, with the QSOs of each " +
                  std::to_string(bars.spans.minutes) + " minutes</h3></figcaption>");
    add(html, svgChart(score));
    add(html, "<ul class=\"legend\"><li>" + lineSample(kScoreLook) + "Score (left axis), every " +
                  std::to_string(section.step) + " minutes</li>");
    // Each band gets a bar key tied to the score chart's id and the band's index b, matching its
    // bars in the chart.
    for (std::size_t b = 0; b < bars.bands.size(); ++b) {
        add(html, "<li>" + barSample(score.id, b));
        addText(html, bars.bands[b]);
        add(html, " QSOs that count per " + std::to_string(bars.spans.minutes) +
                      " minutes (right axis)</li>");
    }
    // The key for rejected or non-scoring QSOs is shown only when at least one span has such a
    // QSO.
    if (std::any_of(bars.others.begin(), bars.others.end(), [](auto n) { return n > 0; })) {
        add(html, "<li>" + rejectedBarSample(score.id) + "QSOs rejected or scoring nothing</li>");
    }
    add(html, "</ul></figure>");
    if (bandOrder.empty()) {
        return;
    }
    const BandLines perBand = bandLines(timeline, section, bandOrder);
    // Each figure line takes its index b as its look, so the legend below and the chart draw a
    // band alike.
    const auto bandChart = [&](const std::string& chartId, const char* title,
                               const std::vector<FigureLine>& figures) {
        Chart chart{chartId, title, steps, {}, nullptr};
        for (std::size_t b = 0; b < figures.size(); ++b) {
            chart.lines.push_back({figures[b], b});
        }
        add(html, "<figure><figcaption><h3>");
        add(html, title);
        add(html, "</h3></figcaption>");
        add(html, svgChart(chart));
        lineLegend(html, chart.lines);
        add(html, "</figure>");
    };
    bandChart(id + "-multipliers", "Multipliers per band", perBand.multipliers);
    bandChart(id + "-points", "QSO points per band", perBand.points);
}

// Writes a table of counted QSOs per hour and band with row and column totals, then the best 60
// and 10 minutes of the section.
void rates(std::string& html, const ContestReport& report, const DateSection& section,
           const SectionBands& bands) {
    const HourRates hours = hourRates(report.timeline, report.fates, section, bands);
    add(html, "<h3>QSOs per hour</h3><table class=\"result rates\"><thead><tr><th "
              "scope=\"col\">UTC</th>");
    for (const std::string& band : hours.bands) {
        add(html, "<th scope=\"col\">");
        addText(html, band);
        add(html, "</th>");
    }
    add(html, "<th scope=\"col\">All</th></tr></thead><tbody>");
    // Column totals build up while the rows are written; the tfoot then sums them again into the
    // overall total.
    std::vector<std::int32_t> totals(hours.bands.size(), 0);
    for (std::size_t h = 0; h < hours.hours.size(); ++h) {
        add(html, "<tr><td>" + clockText(hours.hours[h]) + "</td>");
        std::int32_t all = 0;
        for (std::size_t b = 0; b < hours.bands.size(); ++b) {
            add(html, "<td>" + std::to_string(hours.counted[h][b]) + "</td>");
            all += hours.counted[h][b];
            totals[b] += hours.counted[h][b];
        }
        add(html, "<td>" + std::to_string(all) + "</td></tr>");
    }
    add(html, "</tbody><tfoot><tr><td>Total</td>");
    std::int32_t all = 0;
    for (const std::int32_t total : totals) {
        add(html, "<td>" + std::to_string(total) + "</td>");
        all += total;
    }
    add(html, "<td>" + std::to_string(all) + "</td></tr></tfoot></table>");
    add(html, "<ul class=\"best\">");
    const std::vector<Minute> counted = countedMinutes(report.timeline, report.fates, section);
    // Each stretch length runs over the same counted minutes; a stretch with no counted QSO is
    // said so rather than given a start time.
    for (const Minute minutes : {Minute{60}, Minute{10}}) {
        const BestStretch best = bestStretch(counted, minutes);
        add(html, "<li>Best " + std::to_string(minutes) + " minutes: ");
        if (best.qsos == 0) {
            add(html, "no QSO that counts");
        } else {
            add(html, count(static_cast<std::size_t>(best.qsos), "QSO", "QSOs") + " from " +
                          clockText(best.start) + " UTC");
        }
        add(html, "</li>");
    }
    add(html, "</ul>");
}

// Writes one date: a heading with its hours and QSO count, charts when the timeline is charted,
// then the hourly rates and the QSO tables, which are always written.
void dateSectionHtml(std::string& html, const ContestReport& report, const DateSection& section,
                     const std::vector<std::string>& bandOrder) {
    const std::string date = dateText(section.day);
    // The id is "d" followed by the date, e.g. "d2025-03-09", and prefixes every chart id of the
    // section.
    const std::string id = "d" + date;
    add(html, "<section id=\"" + id + "\" class=\"date\"><h2>" + date + ", " +
                  clockText(section.axis.start) + " to " + clockText(section.axis.end) +
                  " UTC: " + count(section.qsos.size(), "QSO", "QSOs") + "</h2>");
    const SectionBands bands = sectionBands(report.timeline, report.fates, section, bandOrder);
    if (report.timeline.charted()) {
        add(html, "<p>The plug-in's result at the end of every " + std::to_string(section.step) +
                      " minutes of these hours, and the QSOs of each " +
                      std::to_string(section.barMinutes) + " minutes; times in UTC.</p>");
        charts(html, report, section, id, bandOrder, bands);
    }
    rates(html, report, section, bands);
    appendQsoTables(html, report, section.qsos, bandOrder);
    add(html, "</section>");
}

// Writes every date section and then the untimed QSOs, with notes about unreadable results and
// logs spread over too many dates to chart.
void timeSections(std::string& html, const ContestReport& report) {
    const ContestTimeline& timeline = report.timeline;
    const Sections sections = dateSections(timeline);
    const std::vector<std::string> bandOrder = bandOrderOf(report);
    // This does not return: untimed QSOs, if any, still get their section below.
    if (sections.dates.empty()) {
        add(html, "<section id=\"time\"><h2>Over time</h2><p>No QSO of the log has a date and "
                  "time: there is nothing to draw.</p></section>");
    }
    if (timeline.unreadableResults() > 0) {
        note(html, count(timeline.unreadableResults(), "result", "results") +
                       " of the plug-in could not be read; the figures before stand for them.");
    }
    // When the log spans more than kMostChartedDates dates no charts are drawn at all, but each
    // date still gets its rates and tables.
    if (!timeline.charted()) {
        note(html, "The log holds QSOs on " + std::to_string(sections.dates.size()) +
                       " dates: charts are drawn for a log of at most " +
                       std::to_string(kMostChartedDates) + ".");
    }
    for (const DateSection& section : sections.dates) {
        dateSectionHtml(html, report, section, bandOrder);
    }
    // QSOs without a date and time get their own tables after every dated section.
    if (!sections.untimed.empty()) {
        add(html, "<section id=\"untimed\"><h2>QSOs without a date and time: " +
                      std::to_string(sections.untimed.size()) +
                      "</h2><p>They count from the QSO before them in the log on, but are not "
                      "drawn.</p>");
        appendQsoTables(html, report, sections.untimed, bandOrder);
        add(html, "</section>");
    }
}

// Lists each group that has findings under a heading that cost rows link to; each line gets an
// anchor from its err.txt line number and a link to its QSO when one is known.
void findingsSection(std::string& html, const ContestReport& report) {
    add(html, "<section id=\"findings\" class=\"findings\"><h2>Findings</h2>");
    // An unreadable err.txt is reported here, and the cost section stays away for the same reason.
    if (!report.errorLogProblem.empty()) {
        note(html, "The findings of this run are unknown: " + report.errorLogProblem);
        add(html, "</section>");
        return;
    }
    const Findings& findings = report.findings;
    const std::size_t total = findings.count();
    if (total == 0) {
        add(html, "<p>The plug-in wrote no finding to err.txt.</p></section>");
        return;
    }
    add(html, "<p>" + count(total, "line", "lines") +
                  " the plug-in wrote to err.txt, by kind, each with a link to its QSO; each "
                  "shows the QSO as err.txt does: frequency in kHz, mode, date and time, own "
                  "call, report and exchange sent, call, report and exchange received.</p>");
    std::string none;
    // Empty groups are collected into one "None of these" sentence instead of empty headings.
    for (std::size_t g = 0; g < findings.groups.size(); ++g) {
        const FindingGroup& group = findings.groups[g];
        if (group.findings.empty()) {
            // Only the published rules can find a QSO with a station that is not Belgian.
            if (group.kind != FindingKind::Other && group.kind != FindingKind::NotBelgianStation) {
                none += (none.empty() ? "" : ", ") + std::string(group.title);
            }
            continue;
        }
        add(html, "<h3 id=\"findings-" + std::to_string(g) + "\">");
        addText(html, group.title);
        add(html, " (" + std::to_string(group.findings.size()) + ")</h3><ol>");
        for (std::size_t f = 0; f < group.findings.size(); ++f) {
            const Finding& finding = group.findings[f];
            // The id "e" plus the err.txt line number is unique per finding, since each line of
            // the file makes at most one finding.
            add(html, "<li id=\"e" + std::to_string(finding.line) + "\"><code>");
            addText(html, finding.qso);
            add(html, "</code>");
            if (group.kind == FindingKind::BadSection) {
                add(html, " section <strong>");
                addText(html, finding.section);
                add(html, "</strong>");
            }
            add(html,
                " <span class=\"where\">err.txt line " + std::to_string(finding.line) + "</span>");
            // The shown QSO number is q + 1, counting from one, while qsoAnchor takes the
            // zero-based q.
            const std::uint32_t q = report.fates.linked ? report.fates.findingQsos[g][f] : kNoQso;
            if (q != kNoQso) {
                add(html, " <span class=\"where\">QSO ");
                add(html, "<a href=\"#" + qsoAnchor(q) + "\">" + std::to_string(q + 1) + "</a>");
                add(html, "</span>");
            }
            add(html, "</li>");
        }
        add(html, "</ol>");
    }
    if (!none.empty()) {
        add(html, "<p>None of these: ");
        addText(html, none);
        add(html, ".</p>");
    }
    add(html, "</section>");
}

} // namespace

// Sections are written in page order; the stylesheet is inlined so the page needs no other file.
std::string htmlPage(const ContestReport& report) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                       "<title>UBA Spring Contest report: ";
    addText(html, report.header.ownCall);
    add(html, "</title><style>");
    add(html, kStyle);
    add(html, "</style></head><body>");
    header(html, report);
    add(html, "<main>");
    resultSection(html, report);
    costSection(html, report);
    multiplierSection(html, report);
    timeSections(html, report);
    findingsSection(html, report);
    add(html, "</main><footer><p>Made by ubaspring. Every figure is the plug-in's own: its "
              "result text, its call check's answers before each QSO and about every "
              "multiplier, its answer to each QSO, its result at the end of each step of the "
              "contest's hours, and the lines it wrote to err.txt.</p></footer></body></html>\n");
    return html;
}

} // namespace ubaspring::report
