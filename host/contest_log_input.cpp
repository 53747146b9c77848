#include "host/contest_log_input.h"

#include "facts/contest_rules.h"
#include "host/console.h"
#include "host/own_station.h"
#include "host/progress_bar.h"
#include "host/time_ordered_log.h"

#include <unistd.h>

namespace ubaspring {

bool Station::belgian() const {
    return ownPrefix == stats::rules::kBelgianPrefix;
}

ContestInput readContestInput(const Options& options) {
    ContestInput contest{LogFile::open(options), CountrySource(options, say), {}, {}};
    for (const std::string& note : contest.log->notes()) {
        say(note);
    }
    contest.station.ownCall = contest.log->ownCall();
    contest.station.ownPrefix =
        options.ownPrefix.value_or(contest.countries.prefixOf(contest.station.ownCall));
    contest.survey = surveyLog(*contest.log);
    return contest;
}

ReplayCounts replayLog(StatsPlugin& plugin, bool cabrillo, ContestInput& contest,
                       std::string_view ownSection, const QsoObserver& observer, const Say& tell,
                       const std::function<void()>& afterStart) {
    LogFile& log = *contest.log;
    const bool showProgress = log.size() > kProgressBarThreshold && ::isatty(STDERR_FILENO) != 0;
    const PrefixLookup prefixOf = [&contest](std::string_view call) {
        return contest.countries.prefixOf(call);
    };
    std::size_t handed = 0;
    const QsoSource inFileOrder = [&](const std::function<void(const QsoFields&)>& addQso) {
        ProgressBar bar(stderr, log.size(), showProgress);
        log.forEachQso(prefixOf, tell, [&](QsoFields& qso, std::size_t bytesRead) {
            withoutOwnSection(qso, ownSection);
            addQso(qso);
            bar.update(bytesRead, ++handed);
        });
        bar.update(log.size(), handed);
    };
    // Read and sorted before the first QSO reaches the plug-in, so that the log's problems are
    // told in file order; the bar then follows the QSOs handed on.
    const QsoSource inTimeOrder = [&](const std::function<void(const QsoFields&)>& addQso) {
        const TimeOrderedLog sorted(log, prefixOf, tell);
        tell(log.path() + " is not in time order: " + std::to_string(sorted.moved()) + " of " +
             std::to_string(sorted.size()) +
             " QSOs moved, so that the plug-in takes them in the order they were worked");
        ProgressBar bar(stderr, sorted.size(), showProgress);
        sorted.forEachQso([&](QsoFields& qso) {
            withoutOwnSection(qso, ownSection);
            addQso(qso);
            ++handed;
            bar.update(handed, handed);
        });
    };
    return replayContest(plugin, cabrillo, contest.station.ownCall, contest.station.ownPrefix,
                         contest.survey.inTimeOrder ? inFileOrder : inTimeOrder, observer,
                         afterStart);
}

} // namespace ubaspring
