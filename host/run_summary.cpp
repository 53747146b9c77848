#include "host/run_summary.h"

#include "host/console.h"
#include "host/report/findings.h"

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

void reportErrorLog(const RunErrorLog& errors) {
    if (!errors.bytes) {
        say("the findings of this run are unknown: " + errors.unknownBecause);
        return;
    }
    const std::vector<std::string_view> lines = report::errorLogLines(*errors.bytes);
    const std::size_t findings = lines.empty() ? 0 : lines.size() - 1;
    say("err.txt: " + std::to_string(findings) + (findings == 1 ? " finding" : " findings"));
    // Standard error is unbuffered and a log can have thousands of findings: they are written
    // in blocks of many lines. Each line ends at a NUL byte, as printing it as a C string would.
    constexpr std::size_t kBlock = 64 * 1024;
    std::string block;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        block += "  ";
        block += lines[i].substr(0, lines[i].find('\0'));
        block += '\n';
        if (block.size() >= kBlock || i + 1 == lines.size()) {
            std::fwrite(block.data(), 1, block.size(), stderr);
            block.clear();
        }
    }
}

} // namespace ubaspring
