/*
 * Prints the run's summary for the operator: the QSO counts, the err.txt findings grouped by kind
 * with a few shown from each, and the files written. The findings block is built whole and written
 * to standard error in one call.
 */
#include "host/run_summary.h"

#include "host/console.h"
#include "host/report/findings.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace ubaspring {

void reportCounts(const Station& station, const LogFile& log, const ReplayCounts& counts) {
    say(std::to_string(counts.stored + counts.rejected) + " QSOs read, " +
        std::to_string(counts.stored) + " stored, " + std::to_string(counts.rejected) +
        " rejected (own call " + station.ownCall + ", prefix " + station.ownPrefix + ")");
    if (const std::size_t count = log.withoutFrequency(); count > 0) {
        say(std::to_string(count) + (count == 1 ? " QSO" : " QSOs") +
            " without a frequency: band edge used");
    }
}

void reportErrorLog(const RunErrorLog& errors, const std::string& errorLog) {
    if (!errors.bytes) {
        say("the findings of this run are unknown: " + errors.unknownBecause);
        return;
    }
    const std::vector<std::string_view> lines = report::errorLogLines(*errors.bytes);
    // The first line of err.txt is its heading and is not counted, so 5 lines are 4 findings and
    // an empty file is 0.
    const std::size_t findings = lines.empty() ? 0 : lines.size() - 1;
    say(errorLog + ": " + std::to_string(findings) + (findings == 1 ? " finding" : " findings"));
    std::array<std::vector<std::string_view>, report::kFindingKinds> shown;
    std::array<std::size_t, report::kFindingKinds> counts{};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t group = report::groupOf(lines[i]);
        // Every finding is counted, but only the first kFindingsShownPerKind of its group are kept
        // for showing; groupOf's result indexes arrays of kFindingKinds entries.
        if (++counts[group] <= kFindingsShownPerKind) {
            shown[group].push_back(lines[i]);
        }
    }
    std::string text;
    for (std::size_t group = 0; group < counts.size(); ++group) {
        if (counts[group] == 0) {
            continue;
        }
        text += "  " + std::string(report::groupTitle(group)) + ": " +
                std::to_string(counts[group]) + "\n";
        for (const std::string_view line : shown[group]) {
            // A line ends at a NUL byte, as printing it as a C string would.
            text += "    " + std::string(line.substr(0, line.find('\0'))) + "\n";
        }
        // A group of 5 findings shows 3 and ends with "... 2 more in" the err.txt path.
        if (counts[group] > shown[group].size()) {
            text += "    ... " + std::to_string(counts[group] - shown[group].size()) + " more in " +
                    errorLog + "\n";
        }
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void reportFilesWritten(const std::vector<std::string>& files) {
    if (files.empty()) {
        return;
    }
    std::string named;
    for (const std::string& file : files) {
        // The names are joined with ", " and no leading separator.
        named += (named.empty() ? "" : ", ") + file;
    }
    say((files.size() == 1 ? "file written: " : "files written: ") + named);
}

} // namespace ubaspring
