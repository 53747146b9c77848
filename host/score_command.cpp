// `ubaspring score` and `ubaspring report`, as a sequence of stages: read the log and every other
// input, settle the own station and the Cabrillo header, replay the log through the plug-in, and
// write the outputs.
#include "host/score_command.h"

#include "facts/section_table.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/file_bytes.h"
#include "host/header_form.h"
#include "host/input_error.h"
#include "host/own_station.h"
#include "host/plugin_session.h"
#include "host/report/html_page.h"
#include "host/report/report_output.h"
#include "host/report/report_recorder.h"
#include "host/run_summary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace ubaspring {
namespace {

// Everything a run can refuse, known before anything is written.
struct ScoreInput {
    ContestInput contest;
    std::vector<HeaderField> headerFile; // the header lines of --header
    std::optional<std::string> reportPath;
};

void checkSectionOption(const Options& options, const Station& station) {
    if (!options.section) {
        return;
    }
    if (!station.belgian()) {
        throw InputError("--section is for a Belgian own station; " + station.ownCall +
                         " has the prefix " + station.ownPrefix +
                         " (give --prefix ON if it is Belgian)");
    }
    if (!stats::isAcceptableSection(*options.section)) {
        throw InputError("--section " + *options.section + " is not a UBA section");
    }
}

std::vector<HeaderField> headerFileFields(const Options& options) {
    if (!options.headerPath) {
        return {};
    }
    const FileBytes file = readFileBytes(*options.headerPath);
    if (!file.bytes) {
        throw InputError("cannot read the header file " + *options.headerPath + ": " + file.error);
    }
    if (!looksLikeCabrillo(*file.bytes)) {
        throw InputError(*options.headerPath + " is not a Cabrillo file (no START-OF-LOG line)");
    }
    return headerFieldsOf(parseCabrillo(*file.bytes));
}

ScoreInput readScoreInput(const Options& options) {
    ScoreInput input{readContestInput(options), {}, {}};
    checkSectionOption(options, input.contest.station);
    input.headerFile = headerFileFields(options);
    input.reportPath = report::reportPathFor(options);
    return input;
}

// A Belgian own station sends its section: given with --section it is stored through the
// plug-in's setup form, else the stored one is used.
std::string settleOwnSection(PluginSession& session, const Options& options,
                             const Station& station) {
    if (!station.belgian()) {
        return {};
    }
    return useOwnSection(session.plugin(), session.setupAnswer(), options.section, say);
}

// The Cabrillo header's band category follows the bands the log counts on, and its mode category
// and reports the mode the plug-in remembers from the last QSO it stored. A quick pass over the
// log finds both before the contest starts; the plug-in is handed that last QSO alone, which
// leaves it the very mode a whole replay would leave, and the contest proper then starts afresh.
std::vector<std::string> rememberModeOfLog(StatsPlugin& plugin, ContestInput& contest) {
    LogFile::Survey survey = contest.log->survey(countsInContest);
    startContest(plugin, false, contest.station.ownCall, contest.station.ownPrefix);
    if (survey.lastCounting) {
        addQso(plugin, *survey.lastCounting);
    }
    return std::move(survey.countingBands);
}

// The header form: what the log shows, then its own Cabrillo header, then --header, then the
// header options.
HeaderForm prepareHeader(PluginSession& session, const Options& options, ScoreInput& input,
                         const std::string& ownSection) {
    const std::vector<std::string> countingBands =
        rememberModeOfLog(session.plugin(), input.contest);
    HeaderForm form;
    if (const std::string band = bandCategory(countingBands); !band.empty()) {
        form.set(STATS_HEADER_CATEGORY_BAND, band);
    }
    form.set(STATS_HEADER_LOCATION,
             input.contest.station.belgian() && !ownSection.empty() ? ownSection : "DX");
    form.setAll(input.contest.log->cabrilloHeader());
    form.setAll(input.headerFile);
    form.setAll(options.headerFields);
    return form;
}

// The contest replayed through the plug-in, the report's recorder told of every QSO. The report
// asks for the result after every QSO, which with Cabrillo output would write the file each
// time: then its replay comes first, without it, and quiet, since the contest proper tells of
// the log's problems.
ReplayCounts replayContestLog(PluginSession& session, const Options& options, ScoreInput& input,
                              const std::string& ownSection,
                              std::optional<report::ReportRecorder>& recorder) {
    const QsoObserver observe = [&recorder](const QsoFields& qso, int answer) {
        recorder->afterQso(qso, answer);
    };
    if (recorder && options.cabrillo) {
        replayLog(session.plugin(), false, input.contest, ownSection, observe,
                  [](const std::string&) {});
        recorder->afterReplay();
    }
    const bool observed = recorder && !options.cabrillo;
    const ReplayCounts counts = replayLog(session.plugin(), options.cabrillo, input.contest,
                                          ownSection, observed ? observe : QsoObserver(), say);
    if (observed) {
        recorder->afterReplay();
    }
    return counts;
}

// The report page from what the recorder gathered, the final result and err.txt.
void writeReport(report::ReportRecorder& recorder, const std::string& path, const Options& options,
                 const ContestInput& contest, const ReplayCounts& counts,
                 const std::string& ownSection, std::string result) {
    report::ReportHeader header;
    header.ownCall = contest.station.ownCall;
    header.ownPrefix = contest.station.ownPrefix;
    header.ownSection = ownSection;
    header.logFile = options.logPath;
    header.read = counts.stored + counts.rejected;
    header.stored = counts.stored;
    header.rejected = counts.rejected;
    const FileBytes errors = readFileBytes("err.txt");
    report::ContestReport page =
        recorder.finish(header, std::move(result), errors.bytes.value_or(""));
    page.errorLogProblem = errors.bytes ? "" : errors.error;
    report::writeReportFile(path, report::htmlPage(page));
    say("report written to " + path);
}

// The result on standard output exactly as the plug-in returned it (with Cabrillo output, the
// plug-in writes its file while it builds the result), the counts and findings on standard
// error, then the report. Returns the exit status.
int writeOutputs(PluginSession& session, const Options& options, ScoreInput& input,
                 const ReplayCounts& counts, const std::string& ownSection,
                 std::optional<report::ReportRecorder>& recorder) {
    int cabrilloDone = 0;
    const std::string result = session.plugin().GetResult0(&cabrilloDone);
    const bool resultWritten =
        std::fwrite(result.data(), 1, result.size(), stdout) == result.size() &&
        std::fflush(stdout) == 0;
    const int writeError = errno;
    if (::isatty(STDOUT_FILENO) != 0) {
        // The result ends without a line break; on a terminal the report starts on a line of
        // its own, while the result itself stays exactly as the plug-in returned it.
        std::fputc('\n', stderr);
    }

    reportCounts(input.contest.station, *input.contest.log, counts);
    reportErrorLog();
    if (recorder) {
        writeReport(*recorder, *input.reportPath, options, input.contest, counts, ownSection,
                    result);
    }
    session.leaveLoaded();
    if (!resultWritten) {
        say("the result could not be written: " + std::string(std::strerror(writeError)));
        return kExitNotProduced;
    }
    if (options.cabrillo && !session.cabrilloFileProduced()) {
        say("the Cabrillo file asked for was not produced");
        return kExitNotProduced;
    }
    return kExitDone;
}

} // namespace

int runScore(const Options& options) {
    ScoreInput input = readScoreInput(options);
    PluginSession session(options, pluginFiles(options, input.contest.station.ownCall));

    const std::string ownSection = settleOwnSection(session, options, input.contest.station);
    std::optional<report::ReportRecorder> recorder;
    if (input.reportPath) {
        recorder.emplace(session.plugin(), input.contest.station.belgian());
    }
    HeaderForm form;
    if (options.cabrillo) {
        form = prepareHeader(session, options, input, ownSection);
        session.answerHeaderWith(form, options.yes);
    }

    const ReplayCounts counts = replayContestLog(session, options, input, ownSection, recorder);
    return writeOutputs(session, options, input, counts, ownSection, recorder);
}

} // namespace ubaspring
