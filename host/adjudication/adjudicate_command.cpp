// ubaspring adjudicate: every log of a contest part in a folder read, cross-checked and scored
// through the plug-in, and the checking reports and results written.
#include "host/adjudication/adjudicate_command.h"
#include "host/adjudication/adjudication.h"
#include "host/adjudication/checking_report.h"
#include "host/adjudication/csv_files.h"
#include "host/adjudication/log_reading.h"
#include "host/adjudication/output_file.h"
#include "host/adjudication/results_folder.h"
#include "host/adjudication/results_page.h"
#include "host/console.h"
#include "host/country_source.h"
#include "host/file_bytes.h"
#include "host/input_error.h"
#include "host/plugin_session.h"
#include "host/progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ubaspring {
namespace {

namespace fs = std::filesystem;
using namespace adjudication;

// True when standard error is a terminal; both progress bars are shown only then, and only when
// there is enough work to be worth it.
bool onTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

// The files of the folder that may be logs, by name: regular files, hidden ones left out.
std::vector<fs::path> candidateLogs(const fs::path& folder, std::size_t& bytes) {
    // The error code makes the folder test report a failure instead of throwing. A path that does
    // not exist also fails the test and gets the "not a folder" message.
    std::error_code failed;
    if (!fs::is_directory(folder, failed)) {
        throw InputError(folder.string() + " is not a folder of logs");
    }
    std::vector<fs::path> files;
    bytes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failed)) {
        // is_regular_file follows a link, so a link to a regular file is read as a log. Every name
        // starting with "." is skipped. The sizes add up to the total for the reading bar.
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
            files.push_back(fs::absolute(entry.path()));
            bytes += entry.file_size();
        }
    }
    // If the folder cannot be listed, the iterator starts at its end and the loop does nothing.
    // The failure is reported here, so it does not look like an empty folder.
    if (failed) {
        throw InputError("cannot read the folder " + folder.string() + ": " + failed.message());
    }
    // Sorting by path fixes the order the files are handed on in, whatever order the directory
    // listing gives. This also decides which of two logs of one call is read first.
    std::sort(files.begin(), files.end());
    return files;
}

void readLogs(ContestLogs& logs, const std::vector<fs::path>& files, std::size_t bytes,
              unsigned threads) {
    ProgressBar bar(stderr, bytes, bytes > kProgressBarThreshold && onTerminal(), "reading",
                    "logs");
    std::size_t done = 0;
    std::size_t read = 0;
    // The path is copied before the log is moved into add, because the moved-from log cannot be
    // read afterwards.
    readLogsInOrder(files, threads, [&](ReadLog&& log) {
        const fs::path file = log.path;
        try {
            // add returns the earlier entrant's place when the call already sent a log. That file
            // is named and the later one is left out. A file that is no log throws InputError; it
            // is reported and reading goes on.
            if (const std::optional<std::size_t> earlier = logs.add(std::move(log))) {
                say(file.string() + ": left out, a second log of the call that " +
                    logs.entrants()[*earlier].path.filename().string() + " already gave");
            }
        } catch (const InputError& error) {
            say(std::string(error.what()) + ": left out");
        }
        // The size is read again with an ignored error, so a file removed since the listing adds 0
        // instead of throwing.
        std::error_code ignored;
        done += fs::file_size(file, ignored);
        bar.update(done, ++read);
    });
}

// Builds one summary line: the log and QSO counts, the part, then each listed verdict with its
// count. Commas separate the counts, with none after the last.
void reportVerdicts(const Adjudication& a) {
    std::string line = std::to_string(a.logs.entrants().size()) + " logs, " +
                       std::to_string(a.logs.qsos().size()) + " QSOs (" + a.part.describe() + "):";
    for (const Verdict verdict : kVerdictsListed) {
        line += " " + std::string(verdictName(verdict)) + " " +
                std::to_string(a.standings.verdicts[static_cast<std::size_t>(verdict)]) +
                (verdict == kVerdictsListed.back() ? "" : ",");
    }
    say(line);
}

// Every output goes under out, which the caller passes as the ResultsFolder's path. The first
// write that throws stops the rest, and the caller then does not commit.
void writeOutputs(const Adjudication& a, const fs::path& out) {
    writeVerdictsCsv(a, out / kVerdictsFile);
    writeResultsCsv(a, out / kResultsFile);
    writeClubsCsv(a, out / kClubsFile);
    OutputFile page(out / kResultsPage);
    page << resultsPage(a);
    page.close();
    writeCheckingReports(a, out / kReportsFolder);
}

} // namespace

// The output path, country data, plug-in and log folder are all checked before any log is read, so
// bad input fails fast.
int runAdjudicate(const Options& options) {
    const fs::path folder = options.logPath;
    const fs::path out = fs::absolute(options.outDir);
    // An empty reason means out is an ordinary path. Any other reason is worded into the message.
    if (const std::string reason = specialFileReason(out); !reason.empty()) {
        throw InputError(out.string() + " is " + reason + ", no folder for the results");
    }
    std::error_code failed;
    // An existing output path must be a folder. A path that does not exist yet passes this check.
    if (fs::exists(out, failed) && !fs::is_directory(out, failed)) {
        throw InputError(out.string() + " is a file, no folder for the results");
    }
    const CountrySource countries(options, say);
    const fs::path plugin = pluginPath(options);
    if (!fs::exists(plugin, failed)) {
        throw InputError("cannot load the plug-in: " + plugin.string() + " does not exist");
    }
    std::size_t bytes = 0;
    const std::vector<fs::path> files = candidateLogs(folder, bytes);

    // A count of 0 means one per hardware thread. The floor of 1 covers hardware_concurrency
    // reporting 0. The same count serves both reading and scoring.
    const unsigned processes = options.processes > 0
                                   ? options.processes
                                   : std::max(1U, std::thread::hardware_concurrency());
    // The lambda captures countries by reference. This works because countries lives to the end of
    // this function, longer than logs.
    ContestLogs logs([&countries](std::string_view call) { return countries.prefixOf(call); });
    readLogs(logs, files, bytes, processes);
    if (logs.entrants().empty()) {
        throw InputError("no log found in " + folder.string());
    }
    // Adjudication keeps a reference to logs, and each stage reads the ones before it: matches,
    // then verdicts, then scores, then standings.
    Adjudication a{logs, contestPartOf(logs), options.toleranceMinutes, {}, {}, {}, {}};
    a.matches = crossCheck(logs, a.toleranceMinutes);
    a.verdicts = judge(logs, a.matches, a.part);

    ReplaySetup replay;
    replay.plugin = plugin;
    replay.processes = processes;
    replay.edition = options.rules.value_or(stats::rules::Edition::Published2024);
    // The scoring bar counts logs but uses the byte threshold, with each log weighed as 200 units.
    ProgressBar bar(stderr, logs.entrants().size(),
                    logs.entrants().size() * 200 > kProgressBarThreshold && onTerminal(), "scoring",
                    "logs");
    replay.progress = [&bar](std::size_t done) { bar.update(done, done); };
    a.scores = scoreEntrants(logs, a.verdicts, a.part, replay);
    // After scoring returns, the bar is set to the full count, wherever the last progress call
    // left it.
    bar.update(logs.entrants().size(), logs.entrants().size());
    a.standings = rank(logs, a.verdicts, a.scores);

    reportVerdicts(a);
    // Logs that could not be scored are still ranked and written. Only this message and the exit
    // status report them.
    const std::size_t unscored = static_cast<std::size_t>(std::count_if(
        a.scores.begin(), a.scores.end(), [](const EntrantScores& s) { return !s.scored; }));
    if (unscored > 0) {
        say(std::to_string(unscored) + " logs could not be scored through the plug-in");
    }
    // commit runs only after every output was written. Any std::exception, filesystem errors
    // included, is reported and returns kExitNotProduced without the "written" message.
    try {
        ResultsFolder results(out);
        writeOutputs(a, results.path());
        results.commit();
    } catch (const std::exception& error) {
        say(error.what());
        return kExitNotProduced;
    }
    say("results written to " + out.string());
    // Results that were written still give kExitNotProduced if any log went unscored.
    return unscored > 0 ? kExitNotProduced : kExitDone;
}

} // namespace ubaspring
