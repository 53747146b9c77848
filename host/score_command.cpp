// `ubaspring score` and `ubaspring report`, as a sequence of stages: read the log and every other
// input, settle the own station and the Cabrillo header, replay the log through the plug-in, and
// write the outputs.
#include "host/score_command.h"

#include "host/checks_before_sending.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/file_bytes.h"
#include "host/header_form.h"
#include "host/input_error.h"
#include "host/own_section_choice.h"
#include "host/own_station.h"
#include "host/plugin_session.h"
#include "host/report/html_page.h"
#include "host/report/report_output.h"
#include "host/report/report_recorder.h"
#include "host/result_output.h"
#include "host/run_summary.h"

#include "facts/cabrillo_file_name.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ubaspring {
namespace {

// Everything a run can refuse, known before anything is written.
struct ScoreInput {
    ContestInput contest;
    std::vector<HeaderField> headerFile; // the header lines of --header
    std::optional<std::string> reportPath;
};

// A --section that cannot be right is refused before anything is written.
void checkSectionOption(const Options& options, const ContestInput& contest) {
    if (!options.section) {
        return;
    }
    const Station& station = contest.station;
    if (!station.belgian()) {
        throw InputError("--section is for a Belgian own station; " + station.ownCall +
                         " has the prefix " + station.ownPrefix +
                         " (give --prefix ON if it is Belgian)");
    }
    checkGivenSection(*options.section, contest.survey);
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
    checkSectionOption(options, input.contest);
    input.headerFile = headerFileFields(options);
    input.reportPath = report::reportPathFor(options);
    return input;
}

// A Belgian own station sends its section: the one the log's sent exchanges carry, confirmed by
// --section or the stored one, which the plug-in's setup form then stores.
std::string settleOwnSection(PluginSession& session, const Options& options,
                             const ContestInput& contest) {
    if (!contest.station.belgian()) {
        return {};
    }
    const std::string stored = storedOwnSection(session.plugin(), session.setupAnswer());
    const OwnSectionChoice choice = chooseOwnSection(
        options.section, stored, contest.survey, session.pathInFolder("Plugins/UBA_Spring.ini"));
    for (const std::string& note : choice.notes) {
        say(note);
    }
    if (choice.store) {
        storeOwnSection(session.plugin(), session.setupAnswer(), choice.section);
    }
    return choice.section;
}

// The Cabrillo header takes its mode category and reports from the mode the plug-in remembers
// from the last QSO it stored. The reading of the log found the QSO that counts worked last;
// the plug-in is handed that QSO alone, which leaves it the very mode a whole replay would leave,
// and the contest proper then starts afresh.
void rememberModeOfLog(StatsPlugin& plugin, const ContestInput& contest) {
    startContest(plugin, false, contest.station.ownCall, contest.station.ownPrefix);
    if (contest.survey.lastCounting) {
        addQso(plugin, *contest.survey.lastCounting);
    }
}

// The header form: what the log shows, then its own Cabrillo header, then --header, then the
// header options.
HeaderForm prepareHeader(PluginSession& session, const Options& options, ScoreInput& input,
                         const std::string& ownSection) {
    rememberModeOfLog(session.plugin(), input.contest);
    HeaderForm form;
    if (const std::string band = bandCategory(input.contest.survey.countingBands); !band.empty()) {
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
// time: then its replay comes first, without it. A header closed without OK writes no Cabrillo
// file: the contest then starts again without it, before its first QSO.
ReplayCounts replayContestLog(PluginSession& session, const Options& options, ScoreInput& input,
                              const std::string& ownSection,
                              std::optional<report::ReportRecorder>& recorder) {
    const QsoObserver observe = [&recorder](const QsoFields& qso, int answer) {
        recorder->afterQso(qso, answer);
    };
    if (recorder && options.cabrillo) {
        replayLog(session.plugin(), false, input.contest, ownSection, observe, false);
        recorder->afterReplay();
    }
    const bool observed = recorder && !options.cabrillo;
    const Station& station = input.contest.station;
    const auto withoutCabrilloWhenCancelled = [&session, &station] {
        if (session.headerCancelled()) {
            say("the Cabrillo header was closed without OK: no Cabrillo file is written");
            startContest(session.plugin(), false, station.ownCall, station.ownPrefix);
        }
    };
    const ReplayCounts counts =
        replayLog(session.plugin(), options.cabrillo, input.contest, ownSection,
                  observed ? observe : QsoObserver(), true, withoutCabrilloWhenCancelled);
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
}

// The counts and findings on standard error, what to look at before the Cabrillo file goes out,
// the result (with Cabrillo output, the plug-in writes its file while it builds the result), the
// report, then the result on standard output, so that the score is the last thing on the screen,
// and one line naming the files written. Returns the exit status.
int writeOutputs(PluginSession& session, const Options& options, ScoreInput& input,
                 const ReplayCounts& counts, const std::string& ownSection,
                 std::optional<report::ReportRecorder>& recorder) {
    const std::string errorLog = session.pathInFolder("err.txt");
    reportCounts(input.contest.station, *input.contest.log, counts);
    reportErrorLog(errorLog);
    const bool cabrillo = options.cabrillo && !session.headerCancelled();
    if (cabrillo) {
        for (const std::string& line :
             checksBeforeSending(input.contest.survey, session.confirmedHeader())) {
            say("before sending: " + line);
        }
    }
    int cabrilloDone = 0;
    const std::string result = session.plugin().GetResult0(&cabrilloDone);
    std::vector<std::string> written;
    if (std::error_code failed; std::filesystem::is_regular_file("err.txt", failed)) {
        written.push_back(errorLog);
    }
    if (cabrillo && session.cabrilloFileProduced()) {
        written.push_back(
            session.pathInFolder(stats::fileBaseNameFor(input.contest.station.ownCall) + ".cbr"));
    }
    bool reportWritten = true;
    if (recorder) {
        try {
            writeReport(*recorder, *input.reportPath, options, input.contest, counts, ownSection,
                        result);
            written.push_back(report::shownReportPath(options, *input.reportPath));
        } catch (const std::runtime_error& failure) {
            say(failure.what());
            reportWritten = false;
        }
    }
    session.leaveLoaded();
    const int writeError = printResult(result);
    reportFilesWritten(written);
    if (!reportWritten) {
        return kExitNotProduced;
    }
    if (writeError != 0) {
        say("the result could not be written: " + std::string(std::strerror(writeError)));
        return kExitNotProduced;
    }
    if (options.cabrillo && session.headerCancelled()) {
        return kExitNotProduced; // said when the header was closed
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

    const std::string ownSection = settleOwnSection(session, options, input.contest);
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
