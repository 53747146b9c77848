// `ubaspring score` and `ubaspring report`, as a sequence of stages: read the log and every other
// input, settle the own station, the edition of the rules and the Cabrillo header, replay the log
// through the plug-in, and write the outputs. Under the published rules a log that holds several
// parts of the contest is replayed once per part, each a contest of its own with its own outputs.
#include "host/score_command.h"

#include "facts/cabrillo_file_name.h"
#include "host/checks_before_sending.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/contest_parts.h"
#include "host/country_source.h"
#include "host/edition_comparison.h"
#include "host/error_log_watch.h"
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
#include "platform/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// The files besides the report that the run reads or writes: the report may replace none.
std::vector<report::RunFile> runFilesOf(const Options& options, const Station& station) {
    std::vector<report::RunFile> files;
    for (const std::string& name : pluginFiles(options, station.ownCall)) {
        const std::filesystem::path path = std::filesystem::path(options.dir) / name;
        files.push_back({path, "the plug-in's file " + path.string()});
    }
    files.push_back({pluginPath(options), "the plug-in"});
    files.push_back({options.countryFilePath.value_or(kDefaultCountryFile), "the country file"});
    if (options.headerPath) {
        files.push_back({*options.headerPath, "the header file"});
    }
    return files;
}

ScoreInput readScoreInput(const Options& options) {
    ScoreInput input{readContestInput(options), {}, {}};
    checkSectionOption(options, input.contest);
    input.headerFile = headerFileFields(options);
    input.reportPath = report::reportPathFor(options, runFilesOf(options, input.contest.station));
    return input;
}

// What the setup form holds, read first; then a Belgian own station's section (the one the log's
// sent exchanges carry, confirmed by --section or the stored one) and the edition of the rules
// (--rules, else the stored one), each stored through the form when given or chosen.
SetupChoice settleOwnSetup(PluginSession& session, const Options& options,
                           const ContestInput& contest) {
    SetupAnswer& answer = session.setupAnswer();
    readSetup(session.plugin(), answer);
    if (options.rules && !answer.editionsKnown) {
        // Refused before anything is stored.
        storeSetup(session.plugin(), answer, std::nullopt, options.rules);
    }
    SetupChoice choice;
    choice.edition = options.rules.value_or(answer.shownEdition);
    std::optional<std::string> sectionToStore;
    if (contest.station.belgian()) {
        const OwnSectionChoice section =
            chooseOwnSection(options.section, answer.shownSection, contest.survey,
                             session.pathInFolder("Plugins/UBA_Spring.ini"));
        for (const std::string& note : section.notes) {
            say(note);
        }
        choice.ownSection = section.section;
        if (section.store) {
            sectionToStore = section.section;
        }
    }
    if (sectionToStore || options.rules) {
        storeSetup(session.plugin(), answer, sectionToStore, options.rules);
    }
    return choice;
}

// The Cabrillo header's mode category and reports follow the mode the plug-in remembers from the
// last QSO it stored: it is handed the QSO that counts worked last alone, which leaves it the
// very mode a whole replay would leave, and the contest proper then starts afresh.
void rememberMode(StatsPlugin& plugin, const Station& station,
                  const std::optional<QsoFields>& lastCounting) {
    startContest(plugin, false, station.ownCall, station.ownPrefix);
    if (lastCounting) {
        addQso(plugin, *lastCounting);
    }
}

// The header form: what the log shows, then its own Cabrillo header, then --header, then the
// header options.
HeaderForm headerForm(const Options& options, const ScoreInput& input,
                      const std::string& ownSection,
                      const std::vector<std::string>& countingBands) {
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

// The contest replayed through the plug-in (the QSOs filter takes, or all), the report's recorder
// and the parts, when given, told of every QSO. The report asks for the result during the replay
// (at the end of each step of a date's hours), which with Cabrillo output would write the file
// each time: then its replay comes first, without it. A header closed without OK writes no Cabrillo
// file: the contest then starts again without it, before its first QSO. With last, no replay of the
// log follows.
ReplayCounts replayContestLog(PluginSession& session, const Options& options, ScoreInput& input,
                              const std::string& ownSection,
                              std::optional<report::ReportRecorder>& recorder,
                              const QsoFilter& filter, ContestParts* parts, bool last) {
    const QsoObserver observe = [&recorder](const QsoFields& qso, int answer) {
        recorder->afterQso(qso, answer);
    };
    // The recorder learns each date's hours first, then hears of each QSO the replay hands on
    // right before its AddData0: the filter is asked about each QSO just before it is handed on.
    const QsoFilter beforeEach = [&recorder, &filter](const QsoFields& qso) {
        if (filter && !filter(qso)) {
            return false;
        }
        recorder->beforeQso(qso);
        return true;
    };
    if (recorder) {
        input.contest.qsos.forEachQso(
            [&](QsoFields& qso) {
                if (!filter || filter(qso)) {
                    recorder->plan(qso);
                }
            },
            false);
    }
    if (recorder && options.cabrillo) {
        replayLog(session.plugin(), false, input.contest, ownSection, observe, beforeEach, false);
        recorder->afterReplay();
    }
    const bool observed = recorder && !options.cabrillo;
    QsoObserver observer;
    if (observed || parts != nullptr) {
        observer = [&](const QsoFields& qso, int answer) {
            if (observed) {
                recorder->afterQso(qso, answer);
            }
            if (parts != nullptr) {
                parts->note(qso);
            }
        };
    }
    const Station& station = input.contest.station;
    const auto withoutCabrilloWhenCancelled = [&session, &station] {
        if (session.headerCancelled()) {
            say("the Cabrillo header was closed without OK: no Cabrillo file is written");
            startContest(session.plugin(), false, station.ownCall, station.ownPrefix);
        }
    };
    const ReplayCounts counts =
        replayLog(session.plugin(), options.cabrillo, input.contest, ownSection, observer,
                  observed ? beforeEach : filter, last, withoutCabrilloWhenCancelled);
    if (observed) {
        recorder->afterReplay();
    }
    return counts;
}

// The report page from what the recorder gathered, the final result and err.txt.
void writeReport(report::ReportRecorder& recorder, const std::string& path, const Options& options,
                 const ContestInput& contest, const ReplayCounts& counts,
                 const std::string& ownSection, std::string result, const RunErrorLog& errors,
                 const std::string& part) {
    report::ReportHeader header;
    header.moved = contest.qsos.moved();
    header.part = part;
    header.ownCall = contest.station.ownCall;
    header.ownPrefix = contest.station.ownPrefix;
    header.ownSection = ownSection;
    header.logFile = options.logPath;
    header.read = counts.stored + counts.rejected;
    header.stored = counts.stored;
    header.rejected = counts.rejected;
    report::ContestReport page =
        recorder.finish(header, std::move(result), errors.bytes.value_or(""));
    page.errorLogProblem = errors.unknownBecause;
    report::writeReportFile(path, report::htmlPage(page));
}

// Writes the report; false, having said why, when it could not be written.
bool reportWritten(report::ReportRecorder& recorder, const std::string& path,
                   const Options& options, const ContestInput& contest, const ReplayCounts& counts,
                   const std::string& ownSection, std::string result, const RunErrorLog& errors,
                   const std::string& part = {}) {
    try {
        writeReport(recorder, path, options, contest, counts, ownSection, std::move(result), errors,
                    part);
        return true;
    } catch (const std::runtime_error& failure) {
        say(failure.what());
        return false;
    }
}

// What to look at before the Cabrillo file of a contest goes out; survey holds its QSOs.
void tellChecksBeforeSending(const PluginSession& session, const LogSurvey& survey) {
    for (const std::string& line : checksBeforeSending(survey, session.confirmedHeader())) {
        say("before sending: " + line);
    }
}

// What the run tells about the editions of the rules once the findings are told.
struct EditionNotes {
    Edition edition = Edition::Classic;
    std::optional<std::string> otherResult; // the other edition's result of the same contest
    std::string parts; // under the classic rules, the parts a log of several holds
};

// The counts and findings on standard error, the editions' notes, what to look at before the
// Cabrillo file goes out, the result (with Cabrillo output, the plug-in writes its file while it
// builds the result), the report, then the result on standard output, so that the score is the
// last thing on the screen, and one line naming the files written. Returns the exit status.
int writeOutputs(PluginSession& session, const Options& options, ScoreInput& input,
                 const ReplayCounts& counts, const std::string& ownSection,
                 std::optional<report::ReportRecorder>& recorder, const EditionNotes& notes,
                 const ErrorLogWatch& errorLogWatch) {
    const std::string errorLog = session.pathInFolder("err.txt");
    reportCounts(input.contest.station, *input.contest.log, counts);
    const RunErrorLog errors = errorLogWatch.read();
    reportErrorLog(errors, errorLog);
    if (!notes.parts.empty()) {
        say(notes.parts);
    }
    const bool cabrillo = options.cabrillo && !session.headerCancelled();
    if (cabrillo) {
        tellChecksBeforeSending(session, input.contest.survey);
    }
    session.forgetMessages();
    int cabrilloDone = 0;
    const std::string result = session.plugin().GetResult0(&cabrilloDone);
    if (notes.otherResult) {
        tellOtherEdition(result, *notes.otherResult, notes.edition, "");
    }
    std::vector<std::string> written;
    if (errors.bytes) {
        written.push_back(errorLog);
    }
    if (cabrillo && session.cabrilloFileProduced()) {
        written.push_back(
            session.pathInFolder(stats::fileBaseNameFor(input.contest.station.ownCall) + ".cbr"));
    }
    bool reportDone = true;
    if (recorder) {
        reportDone = reportWritten(*recorder, *input.reportPath, options, input.contest, counts,
                                   ownSection, result, errors);
        if (reportDone) {
            written.push_back(report::shownReportPath(options, *input.reportPath));
        }
    }
    session.leaveLoaded();
    const int writeError = printResult(result);
    reportFilesWritten(written);
    if (writeError != 0) {
        say("the result could not be written: " + std::string(std::strerror(writeError)));
        return kExitNotProduced;
    }
    if (!reportDone) {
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

// The log scored as one contest. Under the classic rules a log of several parts says so; else
// the other edition's score of the same contest is told when it differs.
int scoreWholeLog(PluginSession& session, const Options& options, ScoreInput& input,
                  const SetupChoice& setup, const ErrorLogWatch& errorLog) {
    std::optional<report::ReportRecorder> recorder;
    if (input.reportPath) {
        recorder.emplace(session.plugin(), input.contest.station.belgian(), setup.edition);
    }
    HeaderForm form;
    if (options.cabrillo) {
        rememberMode(session.plugin(), input.contest.station, input.contest.survey.lastCounting);
        form = headerForm(options, input, setup.ownSection, input.contest.survey.countingBands);
        session.answerHeaderWith(form, options.yes);
    }

    ContestParts parts;
    const ReplayCounts counts =
        replayContestLog(session, options, input, setup.ownSection, recorder, {}, &parts, true);
    EditionNotes notes;
    notes.edition = setup.edition;
    if (setup.edition == Edition::Classic && parts.parts().size() > 1) {
        notes.parts = "the log holds " + std::to_string(parts.parts().size()) +
                      " parts of the contest (" + parts.names() +
                      "), scored here as one contest; the sponsor ranks each part on its own "
                      "(--rules 2024 scores each as a contest of its own)";
    } else {
        notes.otherResult = resultUnderOtherEdition(session, setup.edition);
    }
    return writeOutputs(session, options, input, counts, setup.ownSection, recorder, notes,
                        errorLog);
}

// A file of one part: the part's tag before the extension, so that parts never overwrite each
// other ("ON4XYZ.cbr" becomes "ON4XYZ-80m-CW-2024-03-03.cbr").
std::filesystem::path withPartTag(const std::filesystem::path& path, const std::string& tag) {
    return path.parent_path() / (path.stem().string() + "-" + tag + path.extension().string());
}

// What the checks before sending look at, of the QSOs of one part.
LogSurvey surveyOf(LoggedQsos& qsos, const QsoFilter& inPart) {
    LogSurveyor surveyor;
    TimeOrderWatch order;
    qsos.forEachQso(
        [&](QsoFields& qso) {
            if (inPart(qso)) {
                surveyor.add(qso, order.keyOf(qso.time));
            }
        },
        false);
    return surveyor.finish();
}

// One part scored as a contest of its own: its reset, its counts and findings, what to look at
// before its Cabrillo file goes out, its result on standard output after a line that names it,
// its Cabrillo file and report named with its tag, and the classic rules' score of the part
// alone. Its err.txt is added to errorLog, the files it wrote to written. Returns the exit
// status.
int scorePart(PluginSession& session, const Options& options, ScoreInput& input,
              const SetupChoice& setup, const ContestParts& found, std::size_t index,
              std::string& errorLog, std::vector<std::string>& written) {
    const std::vector<ContestPart>& parts = found.parts();
    const ContestPart& part = parts[index];
    const QsoFilter inPart = [&found, index](const QsoFields& qso) {
        return found.partOf(qso) == index;
    };
    std::optional<report::ReportRecorder> recorder;
    if (input.reportPath) {
        recorder.emplace(session.plugin(), input.contest.station.belgian(), setup.edition);
    }
    // Before anything of the part's starts err.txt afresh: remembering the mode for the header
    // does too.
    const ErrorLogWatch partErrors;
    HeaderForm form;
    if (options.cabrillo) {
        rememberMode(session.plugin(), input.contest.station, part.lastCounting);
        form = headerForm(options, input, setup.ownSection, {part.band});
        session.answerHeaderWith(form, options.yes);
    }
    const ReplayCounts counts = replayContestLog(session, options, input, setup.ownSection,
                                                 recorder, inPart, nullptr, false);
    const std::string other = resultUnderOtherEdition(session, setup.edition);

    const Station& station = input.contest.station;
    say(part.name + ": " + std::to_string(counts.stored + counts.rejected) + " QSOs, " +
        std::to_string(counts.stored) + " stored, " + std::to_string(counts.rejected) +
        " rejected (own call " + station.ownCall + ", prefix " + station.ownPrefix + ")");
    const RunErrorLog errors = partErrors.read();
    reportErrorLog(errors, session.pathInFolder("err.txt"));
    errorLog += "== " + part.name + " ==\r\n" + errors.bytes.value_or("");
    const bool cabrillo = options.cabrillo && !session.headerCancelled();
    if (cabrillo) {
        tellChecksBeforeSending(session, surveyOf(input.contest.qsos, inPart));
    }
    session.forgetMessages();
    int cabrilloDone = 0;
    const std::string result = session.plugin().GetResult0(&cabrilloDone);
    tellOtherEdition(result, other, setup.edition, part.name + " alone: ");

    int status = kExitDone;
    if (options.cabrillo && session.headerCancelled()) {
        status = kExitNotProduced; // said when the header was closed
    } else if (options.cabrillo) {
        const std::filesystem::path file = stats::fileBaseNameFor(station.ownCall) + ".cbr";
        const std::filesystem::path tagged = withPartTag(file, part.tag);
        std::error_code failed;
        if (session.cabrilloFileProduced()) {
            std::filesystem::rename(file, tagged, failed);
        }
        if (!session.cabrilloFileProduced() || failed) {
            say("the Cabrillo file of " + part.name + " was not produced" +
                (failed ? ": " + failed.message() : std::string()));
            status = kExitNotProduced;
        } else {
            say("the Cabrillo file of " + part.name + " is " +
                session.pathInFolder(tagged.string()));
            written.push_back(session.pathInFolder(tagged.string()));
        }
    }
    if (recorder) {
        const std::string page = withPartTag(*input.reportPath, part.tag).string();
        if (reportWritten(*recorder, page, options, input.contest, counts, setup.ownSection, result,
                          errors, part.name)) {
            written.push_back(
                withPartTag(report::shownReportPath(options, *input.reportPath), part.tag)
                    .string());
        } else {
            status = kExitNotProduced;
        }
    }
    const std::string heading = "Part " + std::to_string(index + 1) + " of " +
                                std::to_string(parts.size()) + ": " + part.name + "\r\n";
    // Each result ends its own line; a blank line parts it from the one before.
    const int writeError = printResult((index == 0 ? "" : "\r\n") + heading + result);
    if (writeError != 0) {
        say("the result could not be written: " + std::string(std::strerror(writeError)));
        return kExitNotProduced;
    }
    return status;
}

// Every part of the log scored as a contest of its own, one after the other; err.txt holds the
// findings of each part under a line that names it.
int scoreParts(PluginSession& session, const Options& options, ScoreInput& input,
               const SetupChoice& setup, const ContestParts& found) {
    say("the log holds " + std::to_string(found.parts().size()) + " parts of the contest (" +
        found.names() + "): by the published rules each is scored as a contest of its own");
    if (const std::size_t count = input.contest.log->withoutFrequency(); count > 0) {
        say(std::to_string(count) + (count == 1 ? " QSO" : " QSOs") +
            " without a frequency: band edge used");
    }
    std::string errorLog;
    std::vector<std::string> written = {session.pathInFolder("err.txt")};
    int status = kExitDone;
    for (std::size_t i = 0; i < found.parts().size(); ++i) {
        status = std::max(status,
                          scorePart(session, options, input, setup, found, i, errorLog, written));
    }
    // Written whole, as the plug-in's own files are: a read-only err.txt stays as it is.
    if (const std::string reason = stats::platform::writeWholeFile("err.txt", {errorLog});
        !reason.empty()) {
        say("err.txt could not be written with the findings of every part: " + reason);
        written.erase(written.begin());
    }
    reportFilesWritten(written);
    session.leaveLoaded();
    return status;
}

} // namespace

int runScore(const Options& options) {
    ScoreInput input = readScoreInput(options);
    PluginSession session(options, pluginFiles(options, input.contest.station.ownCall));
    const ErrorLogWatch errorLog; // before the plug-in first starts err.txt afresh

    const SetupChoice setup = settleOwnSetup(session, options, input.contest);
    if (setup.edition == Edition::Published2024) {
        const ContestParts found = findParts(input.contest, options.cabrillo);
        if (found.parts().size() > 1) {
            return scoreParts(session, options, input, setup, found);
        }
    }
    return scoreWholeLog(session, options, input, setup, errorLog);
}

} // namespace ubaspring
