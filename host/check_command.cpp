#include "host/check_command.h"

#include "facts/text.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/input_error.h"
#include "host/plugin_session.h"
#include "host/run_summary.h"

#include <cstdio>

namespace ubaspring {

int runCheck(const Options& options) {
    ContestInput contest = readContestInput(options);
    const std::string prefix =
        options.checkPrefix.value_or(contest.countries.prefixOf(options.checkCall));
    const std::string band = stats::text::lowerCase(options.band);
    PluginSession session(options, pluginFiles(options, contest.station.ownCall));

    const ReplayCounts counts = replayLog(session.plugin(), false, contest, {}, {}, say);
    reportCounts(contest.station, *contest.log, counts);
    const int answer =
        checkCall(session.plugin(), options.checkCall, band, options.exchange, prefix);
    std::string line = options.checkCall + " on " + band + " (prefix " + prefix +
                       "): " + std::string(checkAnswerText(answer)) + " (" +
                       std::to_string(answer) + ")";
    for (const std::string& note :
         checkNotes(answer, band, prefix, contest.station.belgian(), options.exchange)) {
        line += "; " + note;
    }
    std::printf("%s\n", line.c_str());
    session.leaveLoaded();
    return kExitDone;
}

} // namespace ubaspring
