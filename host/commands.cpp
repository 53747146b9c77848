#include "host/commands.h"

#include "platform/text.h"

#include "cabrillo/cabrillo_header.h"
#include "host/contest_replay.h"
#include "host/country_source.h"
#include "host/file_bytes.h"
#include "host/header_form.h"
#include "host/log_file.h"
#include "host/own_station.h"
#include "host/progress_bar.h"
#include "host/report/findings.h"
#include "host/report/html_page.h"
#include "host/report/report_output.h"
#include "host/report/report_recorder.h"
#include "host/stats_plugin.h"
#include "scoring/section_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace ubaspring {
namespace {

namespace fs = std::filesystem;

void say(const std::string& text) {
    std::fprintf(stderr, "ubaspring: %s\n", text.c_str());
}

fs::path pluginPath(const Options& options) {
    if (options.pluginPath) {
        return fs::absolute(*options.pluginPath);
    }
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    return (failed ? fs::current_path() : program.parent_path()) / "Stats.so";
}

// The plug-in writes err.txt, the Cabrillo file and Plugins/UBA_Spring.ini into the current
// directory and never creates Plugins/ itself. It opens those files as they are: a FIFO or a
// device in their place would stop the run for good, so they are refused first.
void enterContestFolder(const Options& options, const std::vector<std::string>& pluginFiles) {
    const std::string& dir = options.dir;
    for (const std::string& name : pluginFiles) {
        const fs::path path = fs::path(dir) / name;
        if (const std::string reason = specialFileReason(path); !reason.empty()) {
            throw InputError(path.string() + " is " + reason +
                             "; the plug-in would wait on it forever: remove it");
        }
    }
    std::error_code failed;
    if (!fs::is_directory(dir) && fs::create_directories(dir, failed)) {
        say("created the folder " + dir);
    }
    fs::current_path(dir, failed);
    if (failed) {
        throw std::runtime_error("cannot change into " + dir + ": " + failed.message());
    }
    if (!fs::is_directory("Plugins")) {
        fs::create_directory("Plugins", failed);
        if (failed) {
            throw std::runtime_error("cannot create " + dir + "/Plugins: " + failed.message());
        }
        say("created " + (fs::path(dir) / "Plugins").string() + " for the plug-in's settings");
    }
}

std::vector<std::string> pluginFiles(const Options& options, const std::string& ownCall) {
    std::vector<std::string> files = {"Plugins/UBA_Spring.ini", "err.txt"};
    if (options.cabrillo) {
        files.push_back(stats::fileBaseNameFor(ownCall) + ".cbr");
    }
    return files;
}

// What the plug-in shows: printed, and kept so that the run can tell whether its file came.
struct Messages {
    std::vector<std::string> texts;
};

void printMessage(void* context, const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption != nullptr ? caption : "",
                 text != nullptr ? text : "");
    static_cast<Messages*>(context)->texts.emplace_back(text != nullptr ? text : "");
}

// The answers ubaspring gives the plug-in's dialogs.
struct DialogAnswers {
    SetupAnswer setup;
    const HeaderForm* header = nullptr;
    bool confirmHeader = false;
};

int answerDialog(void* context, StatsDialog* dialog) {
    auto& answers = *static_cast<DialogAnswers*>(context);
    if (dialog->templateId == STATS_DIALOG_SETUP) {
        return answers.setup.answer(dialog);
    }
    static const HeaderForm kNothing;
    return fillHeaderDialog(dialog, answers.header != nullptr ? *answers.header : kNothing,
                            answers.confirmHeader);
}

struct Station {
    std::string ownCall;
    std::string ownPrefix;
    bool belgian() const { return ownPrefix == kBelgianPrefix; }
};

ReplayCounts replay(StatsPlugin& plugin, bool cabrillo, const Station& station,
                    const std::vector<QsoFields>& qsos, const QsoObserver& observer = {}) {
    ProgressBar bar(stderr, qsos.size(),
                    qsos.size() > kProgressBarThreshold && ::isatty(STDERR_FILENO) != 0);
    return replayContest(
        plugin, cabrillo, station.ownCall, station.ownPrefix, qsos,
        [&bar](std::size_t done) { bar.update(done); }, observer);
}

void reportCounts(const Station& station, const LoadedLog& log, const ReplayCounts& counts) {
    say(std::to_string(counts.stored + counts.rejected) + " QSOs read, " +
        std::to_string(counts.stored) + " stored, " + std::to_string(counts.rejected) +
        " rejected (own call " + station.ownCall + ", prefix " + station.ownPrefix + ")");
    if (log.withoutFrequency > 0) {
        say(std::to_string(log.withoutFrequency) + (log.withoutFrequency == 1 ? " QSO" : " QSOs") +
            " without a frequency: band edge used");
    }
}

// The findings of this run: every line of err.txt after the heading the reset wrote.
void reportErrorLog() {
    const FileBytes errors = readFileBytes("err.txt");
    if (!errors.bytes) {
        say("err.txt could not be read back: " + errors.error);
        return;
    }
    const std::vector<std::string_view> lines = report::errorLogLines(*errors.bytes);
    const std::size_t findings = lines.empty() ? 0 : lines.size() - 1;
    say("err.txt: " + std::to_string(findings) + (findings == 1 ? " finding" : " findings"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(lines[i].size()), lines[i].data());
    }
}

// The log read, the country file read, the QSOs mapped; the file's bytes are let go before the
// contest starts.
struct Contest {
    CountrySource countries;
    LoadedLog log;
    Station station;
};

Contest loadContest(const Options& options) {
    // The log first: a log that cannot be read is the first thing to hear about.
    const ParsedLog parsed = readLog(options);
    Contest contest{CountrySource(options, say), {}, {}};
    const CountrySource& countries = contest.countries;
    contest.log = mapLog(
        options, parsed, [&countries](std::string_view call) { return countries.prefixOf(call); },
        say);
    contest.station.ownCall = contest.log.ownCall;
    contest.station.ownPrefix = options.ownPrefix.value_or(countries.prefixOf(contest.log.ownCall));
    return contest;
}

// The Cabrillo header's mode category and reports follow the mode the plug-in remembers from the
// last QSO it stored. Handing it the log's QSOs from the end until it stores one leaves the very
// mode a whole replay would leave; the contest proper then starts afresh.
void rememberModeOfLog(StatsPlugin& plugin, const Station& station,
                       const std::vector<QsoFields>& qsos) {
    startContest(plugin, false, station.ownCall, station.ownPrefix);
    for (auto qso = qsos.rbegin(); qso != qsos.rend(); ++qso) {
        if (addQso(plugin, *qso) != 0) {
            break;
        }
    }
}

// The header form: what the log shows, then its own Cabrillo header, then --header, then the
// header options.
// The header lines of --header, read before anything is written.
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

HeaderForm headerForm(const Options& options, const Contest& contest,
                      const std::vector<HeaderField>& headerFile, const std::string& ownSection) {
    HeaderForm form;
    if (const std::string band = bandCategory(countingBands(contest.log.qsos)); !band.empty()) {
        form.set(kCategoryBandControl, band);
    }
    form.set(kLocationControl,
             contest.station.belgian() && !ownSection.empty() ? ownSection : "DX");
    form.setAll(contest.log.cabrilloHeader);
    form.setAll(headerFile);
    form.setAll(options.headerFields);
    return form;
}

void checkSectionOption(const Options& options, const Station& station) {
    if (!options.section) {
        return;
    }
    if (!station.belgian()) {
        throw InputError("--section is for a Belgian own station; " + station.ownCall +
                         " has the prefix " + station.ownPrefix +
                         " (give --prefix ON if it is "
                         "Belgian)");
    }
    if (!stats::isAcceptableSection(*options.section)) {
        throw InputError("--section " + *options.section + " is not a UBA section");
    }
}

// The report page from what the recorder gathered, the final result and err.txt.
void writeReport(report::ReportRecorder& recorder, const std::string& path, const Options& options,
                 const Contest& contest, const ReplayCounts& counts, const std::string& ownSection,
                 std::string result) {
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

} // namespace

int runScore(const Options& options) {
    Contest contest = loadContest(options);
    checkSectionOption(options, contest.station);
    const std::vector<HeaderField> headerFile = headerFileFields(options);
    const std::optional<std::string> reportPath = report::reportPathFor(options);
    StatsPlugin plugin(pluginPath(options));
    enterContestFolder(options, pluginFiles(options, contest.station.ownCall));

    Messages messages;
    plugin.SetMessageHandler(printMessage, &messages);
    DialogAnswers answers;
    plugin.SetDialogHandler(answerDialog, &answers);
    std::string ownSection;
    HeaderForm form;
    if (contest.station.belgian()) {
        ownSection = useOwnSection(plugin, answers.setup, options.section, say);
        withoutOwnSection(contest.log.qsos, ownSection);
    }
    std::optional<report::ReportRecorder> recorder;
    if (reportPath) {
        recorder.emplace(plugin, contest.station.belgian());
    }
    const QsoObserver observe = [&recorder](const QsoFields& qso, int answer) {
        recorder->afterQso(qso, answer);
    };
    if (options.cabrillo) {
        form = headerForm(options, contest, headerFile, ownSection);
        answers.header = &form;
        answers.confirmHeader = options.yes;
        if (recorder) {
            // The report asks for the result after every QSO, which with Cabrillo output would
            // write the file each time: its replay comes first, without it, and leaves the mode
            // of the log as well.
            replay(plugin, false, contest.station, contest.log.qsos, observe);
            recorder->afterReplay();
        } else {
            rememberModeOfLog(plugin, contest.station, contest.log.qsos);
        }
    }
    const bool observed = recorder && !options.cabrillo;
    const ReplayCounts counts = replay(plugin, options.cabrillo, contest.station, contest.log.qsos,
                                       observed ? observe : QsoObserver());
    if (observed) {
        recorder->afterReplay();
    }
    // The plug-in holds its own copies now; the Cabrillo output needs the memory more.
    std::vector<QsoFields>().swap(contest.log.qsos);
    int cabrilloDone = 0;
    const std::string result = plugin.GetResult0(&cabrilloDone);
    std::fwrite(result.data(), 1, result.size(), stdout);
    std::fflush(stdout);
    if (::isatty(STDOUT_FILENO) != 0) {
        // The result ends without a line break; on a terminal the report starts on a line of
        // its own, while the result itself stays exactly as the plug-in returned it.
        std::fputc('\n', stderr);
    }

    reportCounts(contest.station, contest.log, counts);
    reportErrorLog();
    if (recorder) {
        writeReport(*recorder, *reportPath, options, contest, counts, ownSection, result);
    }
    if (options.cabrillo &&
        std::none_of(messages.texts.begin(), messages.texts.end(),
                     [](const std::string& text) { return text.starts_with("File produced: "); })) {
        say("the Cabrillo file asked for was not produced");
        return kExitNotProduced;
    }
    return kExitDone;
}

int runCheck(const Options& options) {
    const Contest contest = loadContest(options);
    const std::string prefix =
        options.checkPrefix.value_or(contest.countries.prefixOf(options.checkCall));
    const std::string band = stats::text::lowerCase(options.band);
    StatsPlugin plugin(pluginPath(options));
    enterContestFolder(options, pluginFiles(options, contest.station.ownCall));

    const ReplayCounts counts = replay(plugin, false, contest.station, contest.log.qsos);
    reportCounts(contest.station, contest.log, counts);
    const int answer = checkCall(plugin, options.checkCall, band, options.exchange, prefix);
    std::string line = options.checkCall + " on " + band + " (prefix " + prefix +
                       "): " + std::string(checkAnswerText(answer)) + " (" +
                       std::to_string(answer) + ")";
    for (const std::string& note :
         checkNotes(answer, band, prefix, contest.station.belgian(), options.exchange)) {
        line += "; " + note;
    }
    std::printf("%s\n", line.c_str());
    return kExitDone;
}

int runSetup(const Options& options) {
    StatsPlugin plugin(pluginPath(options));
    enterContestFolder(options, {"Plugins/UBA_Spring.ini"});
    plugin.SetupSet0();
    return kExitDone;
}

} // namespace ubaspring
