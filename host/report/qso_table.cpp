/*
 * Writes the QSO tables of the HTML page. appendQsoTables groups the given QSO indexes by band and
 * writes one table per band, with each row built by qsoRow and its fate cell by fateCell. Fates
 * come from report.fates, finding titles from report.findings, and new-multiplier codes from
 * report.multipliers through multiplierCodeOf. Each row carries the anchor from qsoAnchor, which
 * appendQsoLink and the duplicate links point at; findings link to anchors made of "e" and their
 * err.txt line number. Text taken from the log or the findings goes through addText.
 */
#include "host/report/qso_table.h"

#include "host/report/html_text.h"
#include "host/report/multiplier_grid.h"
#include "host/report/svg_chart.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace ubaspring::report {
namespace {

void add(std::string& html, std::string_view text) {
    // Appends unescaped, for markup and numbers built in this file.
    html += text;
}

void addText(std::string& html, std::string_view text) {
    appendEscaped(html, text);
}

// "07:12" of a timed QSO, "no time" of another.
std::string qsoClock(const ContestTimeline::Qso& qso) {
    return qso.timed ? clockText(qso.minute) : std::string("no time");
}

void findingLink(std::string& html, const Finding& finding) {
    add(html, " <a class=\"where\" href=\"#e" + std::to_string(finding.line) + "\">err.txt line " +
                  std::to_string(finding.line) + "</a>");
}

void fateCell(std::string& html, const ContestReport& report, std::uint32_t q) {
    const QsoFate& fate = report.fates.qsos[q];
    const ContestTimeline& timeline = report.timeline;
    // kNoQso also serves as the no-finding marker here; group is read only when finding is set.
    const Finding* finding = fate.finding == kNoQso
                                 ? nullptr
                                 : &report.findings.groups[fate.group].findings[fate.finding];
    switch (fate.fate) {
    case Fate::Counted:
        add(html, "counted");
        break;
    case Fate::NewMultiplier: {
        const ContestTimeline::Qso& qso = timeline.qsos()[q];
        add(html, "counted, <strong class=\"new\">new multiplier ");
        // The code is worked out again from the QSO's own exchange and prefix. On a mixed grid a
        // Belgian QSO therefore shows its section and a foreign one its prefix, and an empty code
        // shows as "(none)".
        addText(html, shownMultiplierCode(multiplierCodeOf(
                          report.multipliers, timeline.text(qso, ContestTimeline::ExchangeReceived),
                          timeline.text(qso, ContestTimeline::Prefix))));
        add(html, "</strong>");
        break;
    }
    case Fate::Duplicate:
        add(html, "<span class=\"bad\">duplicate</span>");
        // The numbers shown are one-based to match qsoAnchor: earlier index 4 links to "#q5" and
        // reads "QSO 5".
        if (fate.earlier != kNoQso) {
            add(html, " of <a href=\"#" + qsoAnchor(fate.earlier) + "\">QSO " +
                          std::to_string(fate.earlier + 1) + "</a>");
        }
        break;
    case Fate::SectionNotAcceptable:
        add(html, "counted, <span class=\"bad\">section ");
        // Without a finding, the section is left blank.
        addText(html, finding != nullptr ? finding->section : std::string());
        add(html, " not acceptable</span>: no multiplier");
        break;
    case Fate::NotCounted:
        add(html, "<span class=\"bad\">not counted</span>: ");
        // The group's title gives the reason; without a finding, the fixed words are shown
        // instead.
        addText(html, finding != nullptr ? report.findings.groups[fate.group].title
                                         : std::string_view("scores nothing"));
        break;
    case Fate::Rejected:
        add(html, "<span class=\"bad\">rejected</span>");
        if (finding != nullptr) {
            add(html, ": ");
            addText(html, report.findings.groups[fate.group].title);
        }
        break;
    }
    // Any fate that has a finding ends with a link to its err.txt line.
    if (finding != nullptr) {
        findingLink(html, *finding);
    }
}

void qsoRow(std::string& html, const ContestReport& report, std::uint32_t q) {
    const ContestTimeline& timeline = report.timeline;
    const ContestTimeline::Qso& qso = timeline.qsos()[q];
    const QsoFate& fate = report.fates.qsos[q];
    add(html, "<tr id=\"" + qsoAnchor(q) + "\"");
    // Rows of QSOs that do not count in the result get the class out.
    if (!fate.counts()) {
        add(html, " class=\"out\"");
    }
    add(html, "><td>" + std::to_string(q + 1) + "</td><td>" + qsoClock(qso) + "</td><td>");
    addText(html, timeline.text(qso, ContestTimeline::Call));
    add(html, "</td><td>");
    addText(html, timeline.text(qso, ContestTimeline::Mode));
    add(html, "</td><td>");
    addText(html, timeline.text(qso, ContestTimeline::RstSent));
    add(html, " ");
    addText(html, timeline.text(qso, ContestTimeline::ExchangeSent));
    add(html, "</td><td>");
    addText(html, timeline.text(qso, ContestTimeline::RstReceived));
    add(html, " ");
    addText(html, timeline.text(qso, ContestTimeline::ExchangeReceived));
    add(html, "</td><td>");
    fateCell(html, report, q);
    add(html, "</td></tr>");
}

} // namespace

std::string qsoAnchor(std::uint32_t qso) {
    // Index 0 gives "q1", the same number the row shows in its first cell.
    return "q" + std::to_string(qso + 1);
}

void appendQsoLink(std::string& html, const ContestTimeline& timeline, std::uint32_t qso) {
    const ContestTimeline::Qso& q = timeline.qsos()[qso];
    add(html, "<a href=\"#" + qsoAnchor(qso) + "\">");
    addText(html, timeline.text(q, ContestTimeline::Call));
    add(html, " " + qsoClock(q) + "</a>");
}

void appendQsoTables(std::string& html, const ContestReport& report,
                     const std::vector<std::uint32_t>& qsos,
                     const std::vector<std::string>& bandOrder) {
    const ContestTimeline& timeline = report.timeline;
    // The QSOs of each band index in one pass: a log of endless made-up band texts costs no
    // more than a log of three bands.
    std::vector<std::uint16_t> order;
    // Bands are keyed by their index into timeline.bands(), so no band texts are compared while
    // grouping; order keeps the bands in the order first met.
    std::unordered_map<std::uint16_t, std::vector<std::uint32_t>> byBand;
    for (const std::uint32_t q : qsos) {
        const std::uint16_t band = timeline.qsos()[q].band;
        auto& onBand = byBand[band];
        if (onBand.empty()) {
            order.push_back(band);
        }
        onBand.push_back(q);
    }
    const auto position = [&](std::uint16_t band) {
        const auto found = std::find(bandOrder.begin(), bandOrder.end(), timeline.bands()[band]);
        // A band missing from bandOrder gets the position bandOrder.size(), so after the stable
        // sort such bands follow all listed ones, still in the order first met.
        return found - bandOrder.begin();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint16_t a, std::uint16_t b) { return position(a) < position(b); });
    for (const std::uint16_t band : order) {
        const std::vector<std::uint32_t>& onBand = byBand[band];
        const std::string& name = timeline.bands()[band];
        add(html, "<h3>");
        // An empty band text is shown as "No band".
        addText(html, name.empty() ? std::string_view("No band") : std::string_view(name));
        // Uses the singular only for exactly one QSO.
        add(html, ": " + std::to_string(onBand.size()) + (onBand.size() == 1 ? " QSO" : " QSOs") +
                      "</h3><table class=\"qsos\"><thead><tr><th scope=\"col\">#</th><th "
                      "scope=\"col\">UTC</th><th scope=\"col\">Call</th><th "
                      "scope=\"col\">Mode</th><th scope=\"col\">Sent</th><th "
                      "scope=\"col\">Received</th><th scope=\"col\">Fate</th></tr></thead><tbody>");
        // Within a band, rows keep the order in which the QSOs were given.
        for (const std::uint32_t q : onBand) {
            qsoRow(html, report, q);
        }
        add(html, "</tbody></table>");
    }
}

} // namespace ubaspring::report
