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
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// The log, the country file and the own station: everything a run can refuse, known before
// anything is written.
struct Contest {
    LogFile log;
    CountrySource countries;
    Station station;
};

// The log first: a log that cannot be read is the first thing to hear about.
Contest loadContest(const Options& options) {
    Contest contest{LogFile(options), CountrySource(options, say), {}};
    contest.station.ownCall = contest.log.ownCall();
    contest.station.ownPrefix =
        options.ownPrefix.value_or(contest.countries.prefixOf(contest.station.ownCall));
    return contest;
}

// The contest: every QSO of the log read, mapped and handed to the plug-in in one pass, a
// progress bar on a terminal for a long log.
ReplayCounts replay(StatsPlugin& plugin, bool cabrillo, Contest& contest,
                    std::string_view ownSection, const QsoObserver& observer = {},
                    const Say& tell = say) {
    LogFile& log = contest.log;
    ProgressBar bar(stderr, log.size(),
                    log.size() > kProgressBarThreshold && ::isatty(STDERR_FILENO) != 0);
    std::size_t handed = 0;
    const PrefixLookup prefixOf = [&contest](std::string_view call) {
        return contest.countries.prefixOf(call);
    };
    const QsoSource qsos = [&](const std::function<void(const QsoFields&)>& addQso) {
        log.forEachQso(prefixOf, tell, [&](QsoFields& qso, std::size_t bytesRead) {
            withoutOwnSection(qso, ownSection);
            addQso(qso);
            bar.update(bytesRead, ++handed);
        });
        bar.update(log.size(), handed);
    };
    return replayContest(plugin, cabrillo, contest.station.ownCall, contest.station.ownPrefix, qsos,
                         observer);
}

void reportCounts(const Station& station, const LogFile& log, const ReplayCounts& counts) {
    say(std::to_string(counts.stored + counts.rejected) + " QSOs read, " +
        std::to_string(counts.stored) + " stored, " + std::to_string(counts.rejected) +
        " rejected (own call " + station.ownCall + ", prefix " + station.ownPrefix + ")");
    if (const std::size_t count = log.withoutFrequency(); count > 0) {
        say(std::to_string(count) + (count == 1 ? " QSO" : " QSOs") +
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

// The Cabrillo header's band category follows the bands the log counts on, and its mode category
// and reports the mode the plug-in remembers from the last QSO it stored. A quick pass over the
// log finds both before the contest starts; the plug-in is handed that last QSO alone, which
// leaves it the very mode a whole replay would leave, and the contest proper then starts afresh.
std::vector<std::string> rememberModeOfLog(StatsPlugin& plugin, Contest& contest) {
    LogFile::Survey survey = contest.log.survey(countsInContest);
    startContest(plugin, false, contest.station.ownCall, contest.station.ownPrefix);
    if (survey.lastCounting) {
        addQso(plugin, *survey.lastCounting);
    }
    return std::move(survey.countingBands);
}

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

// The header form: what the log shows, then its own Cabrillo header, then --header, then the
// header options.
HeaderForm headerForm(const Options& options, const Contest& contest,
                      const std::vector<std::string>& countingBands,
                      const std::vector<HeaderField>& headerFile, const std::string& ownSection) {
    HeaderForm form;
    if (const std::string band = bandCategory(countingBands); !band.empty()) {
        form.set(kCategoryBandControl, band);
    }
    form.set(kLocationControl,
             contest.station.belgian() && !ownSection.empty() ? ownSection : "DX");
    form.setAll(contest.log.cabrilloHeader());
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
                         " (give --prefix ON if it is Belgian)");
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

// Beside the program, as the build leaves them; else where the installation puts the plug-in
// (lib/ubaspring beside bin/), so that an installed ubaspring runs from any folder.
std::filesystem::path pluginPath(const Options& options) {
    if (options.pluginPath) {
        return std::filesystem::absolute(*options.pluginPath);
    }
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    const fs::path folder = failed ? fs::current_path() : program.parent_path();
    const fs::path beside = folder / "Stats.so";
    const fs::path installed =
        (folder / UBASPRING_INSTALLED_PLUGIN_DIR / "Stats.so").lexically_normal();
    return !fs::exists(beside, failed) && fs::exists(installed, failed) ? installed : beside;
}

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
    }
    std::optional<report::ReportRecorder> recorder;
    if (reportPath) {
        recorder.emplace(plugin, contest.station.belgian());
    }
    const QsoObserver observe = [&recorder](const QsoFields& qso, int answer) {
        recorder->afterQso(qso, answer);
    };
    if (options.cabrillo) {
        const std::vector<std::string> bands = rememberModeOfLog(plugin, contest);
        form = headerForm(options, contest, bands, headerFile, ownSection);
        answers.header = &form;
        answers.confirmHeader = options.yes;
    }
    if (recorder && options.cabrillo) {
        // The report asks for the result after every QSO, which with Cabrillo output would write
        // the file each time: its replay comes first, without it, and quiet, since the contest
        // proper tells of the log's problems.
        replay(plugin, false, contest, ownSection, observe, [](const std::string&) {});
        recorder->afterReplay();
    }
    const bool observed = recorder && !options.cabrillo;
    const ReplayCounts counts =
        replay(plugin, options.cabrillo, contest, ownSection, observed ? observe : QsoObserver());
    if (observed) {
        recorder->afterReplay();
    }
    int cabrilloDone = 0;
    const std::string result = plugin.GetResult0(&cabrilloDone);
    const bool resultWritten =
        std::fwrite(result.data(), 1, result.size(), stdout) == result.size() &&
        std::fflush(stdout) == 0;
    const int writeError = errno;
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
    plugin.leaveLoaded();
    if (!resultWritten) {
        say("the result could not be written: " + std::string(std::strerror(writeError)));
        return kExitNotProduced;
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
    Contest contest = loadContest(options);
    const std::string prefix =
        options.checkPrefix.value_or(contest.countries.prefixOf(options.checkCall));
    const std::string band = stats::text::lowerCase(options.band);
    StatsPlugin plugin(pluginPath(options));
    enterContestFolder(options, pluginFiles(options, contest.station.ownCall));

    const ReplayCounts counts = replay(plugin, false, contest, {});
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
    plugin.leaveLoaded();
    return kExitDone;
}

int runSetup(const Options& options) {
    StatsPlugin plugin(pluginPath(options));
    enterContestFolder(options, {"Plugins/UBA_Spring.ini"});
    plugin.SetupSet0();
    return kExitDone;
}

} // namespace ubaspring
