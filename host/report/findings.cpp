/*
 * Splits the bytes of err.txt into lines and sorts every line after the heading into one of seven
 * groups by the closing text it ends with. Each line becomes a Finding that keeps its 1-based line
 * number, the QSO fields between the "QSO:  " start and the closing text, and, for a section that
 * is not acceptable, that section. The table kKinds fixes both the order of Findings::groups and
 * the order in which closings are tried.
 */
#include "host/report/findings.h"

#include "facts/finding_texts.h"
#include "facts/text.h"

#include <algorithm>

namespace ubaspring::report {
namespace {

// One kind of finding: its page title and the closing text that marks its lines; an empty closing
// marks the catch-all group.
struct KindText {
    FindingKind kind;
    std::string_view title;
    std::string_view closing;
};

// The closing texts the plug-in writes, each after blanks; a line of a section that is not
// acceptable has the section between them.
constexpr std::array<KindText, kFindingKinds> kKinds = {{
    {FindingKind::Duplicate, "Duplicate", stats::finding_texts::kDupe},
    {FindingKind::NotContestBand, "Not a contest band", stats::finding_texts::kNoContestBand},
    {FindingKind::NotContestMode, "Not a contest mode", stats::finding_texts::kNoTestMode},
    {FindingKind::ExchangeMissing, "Exchange missing", stats::finding_texts::kNoRxNumber},
    {FindingKind::BadSection, "UBA section not acceptable",
     stats::finding_texts::kSectionNotAcceptable},
    {FindingKind::NotBelgianStation, "Not a Belgian station: no points",
     stats::finding_texts::kNotBelgianStation},
    {FindingKind::Other, "Other", ""},
}};

// Stripped from the front of a line only when present; a line without it keeps its start.
constexpr std::string_view kLineStart = "QSO:  ";
constexpr std::string_view kSectionGap = "  ";

// Precondition: the line ends with kind.closing, as groupOf ensures, since the closing is cut by
// length alone. The catch-all keeps the rest of its line untrimmed.
Finding findingOf(std::size_t number, std::string_view line, const KindText& kind) {
    Finding finding;
    finding.line = number;
    if (line.starts_with(kLineStart)) {
        line.remove_prefix(kLineStart.size());
    }
    if (kind.closing.empty()) {
        finding.qso = line;
        return finding;
    }
    line.remove_suffix(kind.closing.size());
    // "  BRU  UBA section is not acceptable !!!": the section stands between two gaps of two
    // blanks; the exchange before it may itself end in blanks.
    if (kind.kind == FindingKind::BadSection && line.ends_with(kSectionGap)) {
        line.remove_suffix(kSectionGap.size());
        const std::size_t gap = line.rfind(kSectionGap);
        if (gap != std::string_view::npos) {
            finding.section = line.substr(gap + kSectionGap.size());
            line = line.substr(0, gap);
        }
    }
    finding.qso = stats::text::trim(line);
    return finding;
}

} // namespace

// Sum over every group, the catch-all included.
std::size_t Findings::count() const {
    std::size_t total = 0;
    for (const FindingGroup& group : groups) {
        total += group.findings.size();
    }
    return total;
}

// The views point into bytes, which must outlive them. "a\r\nb\n" gives "a" and "b": the loop
// stops once bytes is empty, so a final newline adds no empty line. A blank line between others is
// kept as an empty view.
std::vector<std::string_view> errorLogLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return lines;
}

std::size_t groupOf(std::string_view line) {
    // The last entry, Other, is left out because every line ends with its empty closing. A line
    // that matches no closing gets the index of that end entry, which is Other. The first match in
    // table order wins.
    const auto kind = std::find_if(kKinds.begin(), kKinds.end() - 1,
                                   [line](const KindText& k) { return line.ends_with(k.closing); });
    return static_cast<std::size_t>(kind - kKinds.begin());
}

std::string_view groupTitle(std::size_t group) {
    return kKinds[group].title;
}

// Every group gets its kind, title and closing even when empty, so the page can name the kinds
// that found nothing. lines[0] is the heading and is skipped; lines[i] is line i + 1 of the file.
Findings groupFindings(const std::vector<std::string_view>& lines) {
    Findings findings;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        findings.groups[k] = {kKinds[k].kind, kKinds[k].title, kKinds[k].closing, {}};
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t group = groupOf(lines[i]);
        findings.groups[group].findings.push_back(findingOf(i + 1, lines[i], kKinds[group]));
    }
    return findings;
}

} // namespace ubaspring::report
