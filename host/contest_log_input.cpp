#include "host/contest_log_input.h"

#include "facts/contest_rules.h"
#include "host/console.h"
#include "host/own_station.h"
#include "host/progress_bar.h"

#include <unistd.h>

namespace ubaspring {

bool Station::belgian() const {
    return ownPrefix == stats::rules::kBelgianPrefix;
}

ContestInput readContestInput(const Options& options) {
    ContestInput contest{LogFile::open(options), CountrySource(options, say), {}};
    for (const std::string& note : contest.log->notes()) {
        say(note);
    }
    contest.station.ownCall = contest.log->ownCall();
    contest.station.ownPrefix =
        options.ownPrefix.value_or(contest.countries.prefixOf(contest.station.ownCall));
    return contest;
}

ReplayCounts replayLog(StatsPlugin& plugin, bool cabrillo, ContestInput& contest,
                       std::string_view ownSection, const QsoObserver& observer, const Say& tell,
                       const QsoFilter& filter) {
    LogFile& log = *contest.log;
    ProgressBar bar(stderr, log.size(),
                    log.size() > kProgressBarThreshold && ::isatty(STDERR_FILENO) != 0);
    std::size_t handed = 0;
    const PrefixLookup prefixOf = [&contest](std::string_view call) {
        return contest.countries.prefixOf(call);
    };
    const QsoSource qsos = [&](const std::function<void(const QsoFields&)>& addQso) {
        log.forEachQso(prefixOf, tell, [&](QsoFields& qso, std::size_t bytesRead) {
            if (filter && !filter(qso)) {
                return;
            }
            withoutOwnSection(qso, ownSection);
            addQso(qso);
            bar.update(bytesRead, ++handed);
        });
        bar.update(log.size(), handed);
    };
    return replayContest(plugin, cabrillo, contest.station.ownCall, contest.station.ownPrefix, qsos,
                         observer);
}

LogParts findParts(ContestInput& contest, bool keepLastCounting) {
    LogParts found{ContestParts(keepLastCounting), {}, 0};
    // The parts need no prefix.
    const PrefixLookup noPrefix = [](std::string_view) { return std::string(); };
    contest.log->forEachQso(
        noPrefix, [&found](const std::string& problem) { found.problems.push_back(problem); },
        [&found](QsoFields& qso, std::size_t) { found.parts.note(qso); });
    found.withoutFrequency = contest.log->withoutFrequency();
    return found;
}

} // namespace ubaspring
