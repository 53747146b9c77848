#include "host/check_command.h"

#include "facts/text.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/input_error.h"
#include "host/plugin_session.h"
#include "host/run_summary.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace ubaspring {
namespace {

// Under the published rules each part of the contest is a contest of its own: of a log of several
// parts the check replays the last part on the band asked about, and nothing when none is.
QsoFilter partFilter(ContestInput& contest, const SetupChoice& setup, const std::string& band) {
    if (setup.edition != Edition::Published2024) {
        return {};
    }
    auto found = std::make_shared<LogParts>(findParts(contest, false));
    const std::vector<ContestPart>& parts = found->parts.parts();
    if (parts.size() < 2) {
        return {};
    }
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].band == band) {
            last = i;
        }
    }
    if (!last) {
        say("the log holds no part on " + band +
            ": by the published rules the QSO starts a part "
            "of its own, checked against no QSO of the log");
        return [](const QsoFields&) { return false; };
    }
    say("by the published rules the check replays the log's last part on " + band + ", " +
        parts[*last].name);
    return [found, part = *last](const QsoFields& qso) { return found->parts.partOf(qso) == part; };
}

} // namespace

int runCheck(const Options& options) {
    ContestInput contest = readContestInput(options);
    const std::string prefix =
        options.checkPrefix.value_or(contest.countries.prefixOf(options.checkCall));
    const std::string band = stats::text::lowerCase(options.band);
    PluginSession session(options, pluginFiles(options, contest.station.ownCall));
    const SetupChoice setup = settleSetup(session.plugin(), session.setupAnswer(), std::nullopt,
                                          options.rules, false, say);

    const ReplayCounts counts =
        replayLog(session.plugin(), false, contest, {}, {}, say, partFilter(contest, setup, band));
    reportCounts(contest.station, *contest.log, counts);
    const int answer =
        checkCall(session.plugin(), options.checkCall, band, options.exchange, prefix);
    std::string line = options.checkCall + " on " + band + " (prefix " + prefix +
                       "): " + std::string(checkAnswerText(answer)) + " (" +
                       std::to_string(answer) + ")";
    for (const std::string& note : checkNotes(answer, band, prefix, contest.station.belgian(),
                                              setup.edition, options.exchange)) {
        line += "; " + note;
    }
    std::printf("%s\n", line.c_str());
    session.leaveLoaded();
    return kExitDone;
}

} // namespace ubaspring
