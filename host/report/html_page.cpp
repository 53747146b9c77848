#include "host/report/html_page.h"

#include "host/report/html_text.h"
#include "host/report/svg_chart.h"
#include "host/report/time_series.h"
#include "platform/date_time.h"

#include <algorithm>
#include <string_view>

namespace ubaspring::report {
namespace {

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
  grid-template-columns: repeat(auto-fill, minmax(4.6rem, 1fr)); }
.grid li { font: 600 .95rem ui-monospace, "DejaVu Sans Mono", monospace; text-align: center;
  padding: .15rem .1rem; border-radius: .3rem; overflow-wrap: anywhere; }
.grid .mark { display: inline-block; width: 1.2em; }
.worked { background: #0072B2; color: #fff; border: 2px solid #0072B2; }
.missed { background: #fff; color: #333; border: 2px dashed #888; font-weight: 400; }
.unclear { background: #fff; color: #111; border: 2px dotted #D55E00; }
.legend .worked, .legend .missed, .legend .unclear { padding: 0 .4rem; border-radius: .3rem;
  font-family: ui-monospace, "DejaVu Sans Mono", monospace; white-space: nowrap; }
figure { margin: 1rem 0 1.5rem; }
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
}
@media print {
  @page { size: A4; margin: 14mm 12mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { break-after: avoid; margin-top: 1.2rem; }
  h3 { break-after: avoid; }
  figure, table, .grid li, .findings li { break-inside: avoid; }
  figure svg.chart { max-width: 16cm; }
  details { display: none; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)css";

void add(std::string& html, std::string_view text) {
    html += text;
}

void addText(std::string& html, std::string_view text) {
    appendEscaped(html, text);
}

std::string count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// "2025-03-09 07:21"
std::string dateTimeText(Minute minute) {
    std::string text = stats::formatQsoTime(
        COleDateTime{static_cast<double>(minute) / 1440.0, stats::kDateTimeValid});
    if (text.size() == 15) {
        text.insert(13, ":");
    }
    return text;
}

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
        fact(html, "Own UBA section", h.ownSection.empty() ? "none stored" : h.ownSection);
    }
    fact(html, "Log file", h.logFile);
    fact(html, "QSOs",
         std::to_string(h.read) + " read, " + std::to_string(h.stored) + " stored, " +
             std::to_string(h.rejected) + " rejected");
    if (timeline.first() && timeline.last()) {
        fact(html, "First QSO", dateTimeText(*timeline.first()) + " UTC");
        fact(html, "Last QSO", dateTimeText(*timeline.last()) + " UTC");
    } else {
        fact(html, "Dates", "no QSO has a date and time");
    }
    add(html, "</dl></header>");
}

void resultSection(std::string& html, const ContestReport& report) {
    add(html, "<section id=\"result\"><h2>Result</h2>");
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
    add(html, "</p><details><summary>The result text as the plug-in returned it</summary><pre>");
    addText(html, report.resultText);
    add(html, "</pre></details></section>");
}

void multiplierLegend(std::string& html, bool sections) {
    add(html, "<ul class=\"legend\"><li><span class=\"worked\">✓ ");
    add(html, sections ? "LGE" : "DL");
    add(html, "</span> worked: the plug-in answers “no new multiplier”</li>"
              "<li><span class=\"missed\">· ");
    add(html, sections ? "ZTM" : "F");
    add(html, "</span> missed: it answers “new multiplier”</li>"
              "<li><span class=\"unclear\">? XX</span> any other answer</li></ul>");
}

// An empty prefix is a multiplier value of its own to the plug-in.
std::string shownCode(const std::string& code) {
    return code.empty() ? "(none)" : code;
}

void multiplierCell(std::string& html, const MultiplierCell& cell) {
    std::string_view kind = "unclear";
    std::string_view mark = "?";
    std::string stateText;
    if (cell.worked()) {
        kind = "worked";
        mark = "✓";
        stateText = "worked";
    } else if (cell.missed()) {
        kind = "missed";
        mark = "·";
        stateText = "missed";
    } else {
        stateText = "the call check answered " + std::to_string(cell.answer);
    }
    add(html, "<li class=\"");
    add(html, kind);
    const std::string code = shownCode(cell.code);
    add(html, "\" title=\"");
    addText(html, code);
    add(html, ": " + stateText + "\"><span class=\"mark\" aria-hidden=\"true\">");
    add(html, mark);
    add(html, "</span>");
    addText(html, code);
    add(html, "</li>");
}

void multiplierSection(std::string& html, const ContestReport& report) {
    const MultiplierGrid& grid = report.multipliers;
    add(html, "<section id=\"multipliers\"><h2>Multipliers per band</h2>");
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
    if (grid.bands.empty()) {
        add(html, "<p>No band has a row in the result: no QSO was stored.</p></section>");
        return;
    }
    multiplierLegend(html, grid.sections);
    for (const BandMultipliers& band : grid.bands) {
        const std::size_t worked = band.worked();
        add(html, "<h3>");
        addText(html, band.band);
        const char* one = grid.countries ? "multiplier" : grid.sections ? "section" : "prefix";
        const char* many = grid.countries ? "multipliers" : grid.sections ? "sections" : "prefixes";
        add(html, ": " + std::to_string(worked) + " of " + count(band.cells.size(), one, many) +
                      " worked</h3>");
        const auto counted = static_cast<std::size_t>(std::max(band.counted, 0));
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
            multiplierCell(html, cell);
        }
        add(html, "</ul>");
        for (const MultiplierCell& cell : band.cells) {
            if (cell.storedHere && cell.missed()) {
                note(html, "QSOs with the prefix " + shownCode(cell.code) + " were stored on " +
                               band.band +
                               ", yet the call check answers “new multiplier” for it there (the "
                               "plug-in may count it under another prefix).");
            }
        }
    }
    add(html, "</section>");
}

// The best span of the rate bars: its start and its QSOs.
std::pair<Minute, std::int32_t> bestSpan(const RateBars& bars) {
    std::pair<Minute, std::int32_t> best{bars.spans.start, 0};
    for (std::size_t s = 0; s < bars.spans.count; ++s) {
        std::int32_t total = 0;
        for (const auto& band : bars.stored) {
            total += band[s];
        }
        if (total > best.second) {
            best = {bars.spans.start + bars.spans.minutes * static_cast<Minute>(s), total};
        }
    }
    return best;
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

void timeSection(std::string& html, const ContestReport& report) {
    const ContestTimeline& timeline = report.timeline;
    add(html, "<section id=\"time\"><h2>Score and rate over time</h2>");
    if (!timeline.first() || !timeline.last()) {
        add(html, "<p>No QSO of the log has a date and time: there is nothing to draw.</p>"
                  "</section>");
        return;
    }
    add(html, "<p>The plug-in's result after each QSO of the replay, at the end of each "
              "stretch of time; times in UTC.</p>");
    if (timeline.withoutTime() > 0) {
        note(html, count(timeline.withoutTime(), "QSO has", "QSOs have") +
                       " no date and time: they count from the next QSO on, but are not drawn.");
    }
    if (!timeline.inTimeOrder()) {
        note(html, "The log is not in time order: the figures are those after the QSOs in the "
                   "log's order.");
    }
    if (timeline.unreadableResults() > 0) {
        note(html, count(timeline.unreadableResults(), "result", "results") +
                       " of the plug-in could not be read; the figures before stand for them.");
    }
    std::vector<std::string> bandOrder;
    if (report.result) {
        for (const ResultRow& row : report.result->bands) {
            bandOrder.push_back(row.label);
        }
    }
    const Minute first = *timeline.first();
    const Minute last = *timeline.last();
    const RateBars bars = rateBars(timeline, spansCovering(first, last, 10, 288), bandOrder);
    // The lines share the bars' stretch of time, so that every chart has the same time axis.
    const TimeSpans lineSpans = spansCovering(bars.spans.start, bars.spans.end() - 1, 1, 720);

    Chart score{"score", "Score and QSOs per stretch of time", lineSpans, {}, &bars};
    score.lines.push_back({scoreLine(timeline, lineSpans), kScoreLook});
    const std::string rate = "QSOs per " + std::to_string(bars.spans.minutes) + " minutes";
    add(html, "<figure><figcaption><h3>Score, with " + rate + "</h3></figcaption>");
    add(html, svgChart(score));
    add(html, "<ul class=\"legend\"><li>" + lineSample(kScoreLook) + "Score (left axis)</li>");
    for (std::size_t b = 0; b < bars.bands.size(); ++b) {
        add(html, "<li>" + barSample(score.id, b));
        addText(html, bars.bands[b]);
        add(html, " QSOs stored (right axis)</li>");
    }
    if (std::any_of(bars.rejected.begin(), bars.rejected.end(), [](auto n) { return n > 0; })) {
        add(html, "<li>" + rejectedBarSample(score.id) + "QSOs rejected</li>");
    }
    add(html, "</ul>");
    const auto [bestStart, bestCount] = bestSpan(bars);
    if (bestCount > 0) {
        add(html, "<p>Best " + std::to_string(bars.spans.minutes) +
                      " minutes: " + count(static_cast<std::size_t>(bestCount), "QSO", "QSOs") +
                      " stored from " + dateTimeText(bestStart) + ".</p>");
    }
    add(html, "</figure>");

    const BandLines perBand = bandLines(timeline, lineSpans, bandOrder);
    const auto bandChart = [&](const char* id, const char* title,
                               const std::vector<FigureLine>& figures) {
        Chart chart{id, title, lineSpans, {}, nullptr};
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
    if (!bandOrder.empty()) {
        bandChart("multipliers", "Multipliers per band", perBand.multipliers);
        bandChart("points", "QSO points per band", perBand.points);
    }
    add(html, "</section>");
}

void findingsSection(std::string& html, const ContestReport& report) {
    add(html, "<section id=\"findings\" class=\"findings\"><h2>Findings</h2>");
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
                  " the plug-in wrote to err.txt, by kind; each shows the QSO as err.txt "
                  "does: frequency in kHz, mode, date and time, own call, report and exchange "
                  "sent, call, report and exchange received.</p>");
    std::string none;
    for (const FindingGroup& group : findings.groups) {
        if (group.findings.empty()) {
            // Only the published rules can find a QSO with a station that is not Belgian.
            if (group.kind != FindingKind::Other && group.kind != FindingKind::NotBelgianStation) {
                none += (none.empty() ? "" : ", ") + std::string(group.title);
            }
            continue;
        }
        add(html, "<h3>");
        addText(html, group.title);
        add(html, " (" + std::to_string(group.findings.size()) + ")</h3><ol>");
        for (const Finding& finding : group.findings) {
            add(html, "<li><code>");
            addText(html, finding.qso);
            add(html, "</code>");
            if (group.kind == FindingKind::BadSection) {
                add(html, " section <strong>");
                addText(html, finding.section);
                add(html, "</strong>");
            }
            add(html, " <span class=\"where\">err.txt line " + std::to_string(finding.line) +
                          "</span></li>");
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
    multiplierSection(html, report);
    timeSection(html, report);
    findingsSection(html, report);
    add(html, "</main><footer><p>Made by ubaspring. Every figure is the plug-in's own: its "
              "result text, its call check's answers, its result after each QSO of the replay "
              "and the lines it wrote to err.txt.</p></footer></body></html>\n");
    return html;
}

} // namespace ubaspring::report
