/*
 * Builds the run's input from the log, country file and options, then replays the stored QSOs into
 * the plug-in or walks them to find contest parts. readContestInput must run first: it fills the
 * LoggedQsos and survey that replayLog and findParts go through. The replay passes its QSO walk to
 * replayContest as a source, so the walk runs inside the replay after the plug-in's reset.
 */
#include "host/contest_log_input.h"

#include "facts/contest_rules.h"
#include "host/console.h"
#include "host/own_station.h"
#include "host/progress_bar.h"
#include "host/time_order.h"

#include <unistd.h>

namespace ubaspring {

bool Station::belgian() const {
    return ownPrefix == stats::rules::kBelgianPrefix;
}

ContestInput readContestInput(const Options& options) {
    ContestInput contest{LogFile::open(options), CountrySource(options, say), {}, {}, {}};
    for (const std::string& note : contest.log->notes()) {
        say(note);
    }
    contest.station.ownCall = contest.log->ownCall();
    // value_or takes an evaluated argument, so the country lookup runs even when the option gives
    // the prefix.
    contest.station.ownPrefix =
        options.ownPrefix.value_or(contest.countries.prefixOf(contest.station.ownCall));

    LogFile& log = *contest.log;
    const PrefixLookup prefixOf = [&contest](std::string_view call) {
        return contest.countries.prefixOf(call);
    };
    LogSurveyor surveyor;
    // Each QSO is stored in contest.qsos as it is read, and the surveyor gets the QSO together
    // with what that store returns.
    log.forEachQso(prefixOf, say,
                   [&](QsoFields& qso, std::size_t) { surveyor.add(qso, contest.qsos.add(qso)); });
    contest.survey = surveyor.finish();
    // The surveyor's last counting QSO is turned into the stored QSOs' own position only when one
    // was seen.
    if (const std::optional<std::size_t> last = surveyor.lastCounting()) {
        contest.survey.lastCounting = contest.qsos.inFileOrder(*last);
    }
    // finish comes before wereInTimeOrder and moved are asked.
    contest.qsos.finish();
    if (!contest.qsos.wereInTimeOrder()) {
        say(log.path() + " is not in time order: " + std::to_string(contest.qsos.moved()) + " of " +
            std::to_string(contest.qsos.size()) +
            " QSOs moved, so that the plug-in takes them in the order they were worked");
    }
    return contest;
}

ReplayCounts replayLog(StatsPlugin& plugin, bool cabrillo, ContestInput& contest,
                       std::string_view ownSection, const QsoObserver& observer,
                       const QsoFilter& filter, bool last,
                       const std::function<void()>& afterStart) {
    LoggedQsos& logged = contest.qsos;
    // The lambda captures by reference and runs only when replayContest calls it, after the reset
    // and afterStart.
    const QsoSource qsos = [&](const std::function<void(const QsoFields&)>& addQso) {
        // The bar follows the QSOs gone through: the plug-in's work is what takes the time.
        ProgressBar bar(stderr, logged.size(),
                        contest.log->size() > kProgressBarThreshold &&
                            ::isatty(STDERR_FILENO) != 0);
        // seen counts every QSO walked and handed only those passed on, so the bar can show both.
        std::size_t seen = 0;
        std::size_t handed = 0;
        logged.forEachQso(
            [&](QsoFields& qso) {
                ++seen;
                // An empty filter takes every QSO.
                if (!filter || filter(qso)) {
                    withoutOwnSection(qso, ownSection);
                    addQso(qso);
                    ++handed;
                }
                bar.update(seen, handed);
            },
            last);
    };
    return replayContest(plugin, cabrillo, contest.station.ownCall, contest.station.ownPrefix, qsos,
                         observer, afterStart);
}

ContestParts findParts(ContestInput& contest, bool keepLastCounting) {
    ContestParts parts(keepLastCounting);
    // false walks the QSOs without giving them back.
    contest.qsos.forEachQso([&parts](QsoFields& qso) { parts.note(qso); }, false);
    return parts;
}

} // namespace ubaspring
