// `ubaspring check`: whether a QSO to come would be a duplicate or a new multiplier, as `score`
// would count it. The plug-in's own call check does not tell modes apart and answers about the
// band alone; the answer here comes from the plug-in's intake and result instead: the log is
// replayed (under the published rules, its last part on the band), the QSO is added, and the
// result before and after it compared. All this happens in a scratch copy of the contest folder,
// so that err.txt and the settings there stay as they are.
#include "host/check_command.h"

#include "facts/contest_rules.h"
#include "facts/text.h"
#include "host/console.h"
#include "host/contest_log_input.h"
#include "host/contest_parts.h"
#include "host/file_bytes.h"
#include "host/input_error.h"
#include "host/own_station.h"
#include "host/plugin_session.h"
#include "host/portable_call.h"
#include "host/report/findings.h"
#include "host/report/result_table.h"
#include "host/run_summary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace ubaspring {
namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, with the contest folder's settings,
// removed with the object.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& contestFolder) {
        std::string pattern = (fs::temp_directory_path() / "ubaspring-check-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder in " +
                                     fs::temp_directory_path().string());
        }
        path_ = pattern;
        fs::create_directory(path_ / "Plugins");
        const FileBytes settings =
            readFileBytes(fs::path(contestFolder) / "Plugins" / "UBA_Spring.ini");
        if (settings.bytes) {
            std::ofstream(path_ / "Plugins" / "UBA_Spring.ini", std::ios::binary)
                << *settings.bytes;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

// The log where the call should be and the call where the log should be: taken the right way
// round. Anything else in the call's place that is no callsign is refused.
Options callAndLogInPlace(const Options& options) {
    Options resolved = options;
    std::error_code failed;
    if (!looksLikeCall(options.checkCall) && fs::is_regular_file(options.checkCall, failed) &&
        looksLikeCall(options.logPath)) {
        std::swap(resolved.checkCall, resolved.logPath);
    }
    if (!looksLikeCall(resolved.checkCall)) {
        throw InputError(resolved.checkCall +
                         (fs::exists(resolved.checkCall, failed) ? " is a file, not a callsign"
                                                                 : " is not a callsign") +
                         ": ubaspring check CALL --band BAND LOG");
    }
    resolved.checkCall = stats::text::upperCase(resolved.checkCall);
    return resolved;
}

// The QSO asked about, as the log's QSOs reach the plug-in.
QsoFields askedQso(const Options& options, const ContestInput& contest, const std::string& mode,
                   const std::string& band, const std::string& prefix) {
    QsoFields qso;
    qso.ownCall = contest.station.ownCall;
    qso.call = options.checkCall;
    qso.mode = mode;
    qso.band = band;
    qso.frequencyHz = bandLowerEdgeHz(band).value_or(0);
    qso.rstSent = qso.rstReceived = mode == "CW" ? "599" : "59";
    qso.exchangeSent = "001"; // the serial number plays no part in the answer
    qso.exchangeReceived = options.exchangeGiven ? options.exchange : "001";
    qso.prefix = prefix;
    return qso;
}

struct Totals {
    std::int32_t points = 0;
    std::int32_t multipliers = 0;
};

Totals totalsOf(StatsPlugin& plugin) {
    int cabrilloDone = 0;
    const std::optional<report::ResultTable> table =
        report::readResultTable(plugin.GetResult0(&cabrilloDone));
    if (!table) {
        throw std::runtime_error("the plug-in's result could not be read");
    }
    return {table->score.points, table->score.multipliers};
}

// The lines err.txt gained since it held before bytes.
std::vector<std::string> findingsSince(std::size_t before) {
    const std::string text = readFileBytes("err.txt").bytes.value_or("");
    std::vector<std::string> lines;
    for (const std::string_view line :
         report::errorLogLines(std::string_view(text).substr(std::min(before, text.size())))) {
        lines.emplace_back(line);
    }
    return lines;
}

// Why intake did not store the QSO, from the finding it wrote.
std::string whyNotCounted(const std::vector<std::string>& findings, const QsoFields& qso) {
    for (const std::string& line : findings) {
        const auto kind = static_cast<report::FindingKind>(report::groupOf(line));
        if (kind == report::FindingKind::NotContestBand) {
            return qso.band + " is not a contest band (80m, 6m, 2m)";
        }
        if (kind == report::FindingKind::NotContestMode) {
            return qso.mode + " is not a contest mode (CW, SSB, FM)";
        }
    }
    return "the plug-in does not store it (" + (findings.empty() ? "" : findings.front()) + ")";
}

struct Verdict {
    std::string lead;   // what holds: duplicate, new multiplier, ...
    std::string reason; // why, where the lead does not say it
};

bool found(const std::vector<std::string>& findings, report::FindingKind kind) {
    return std::any_of(findings.begin(), findings.end(), [kind](const std::string& line) {
        return report::groupOf(line) == static_cast<std::size_t>(kind);
    });
}

// What holds for the QSO as score would count it. A Belgian station's section is the multiplier
// of a foreign own station, and under the published rules of a Belgian one too.
Verdict verdict(StatsPlugin& plugin, const Options& options, const QsoFields& qso,
                bool belgianOwnStation, Edition edition) {
    const Totals before = totalsOf(plugin);
    const std::size_t errorLogSize = readFileBytes("err.txt").bytes.value_or("").size();
    const bool stored = addQso(plugin, qso) != 0;
    const std::vector<std::string> findings = findingsSince(errorLogSize);
    const Totals after = totalsOf(plugin);
    if (!stored) {
        return {"not counted", whyNotCounted(findings, qso)};
    }
    if (found(findings, report::FindingKind::Duplicate) || after.points == before.points) {
        if (found(findings, report::FindingKind::NotBelgianStation)) {
            return {"not counted", "by the published rules a station outside Belgium brings a "
                                   "foreign station nothing"};
        }
        return {"duplicate", ""};
    }
    const bool sectionDecides = (!belgianOwnStation || edition == Edition::Published2024) &&
                                qso.prefix == stats::rules::kBelgianPrefix;
    const std::string_view section = sentSectionWord(
        options.exchangeGiven ? std::string_view(qso.exchangeReceived) : std::string_view());
    if (sectionDecides && section.empty()) {
        return {"cannot tell", "no UBA section given (--exchange \"NR SEC\"), and a Belgian "
                               "station's section is the multiplier; it is no duplicate"};
    }
    if (found(findings, report::FindingKind::BadSection)) {
        return {"no new multiplier",
                "the section " + std::string(section) + " is not acceptable, so it brings none"};
    }
    return {after.multipliers > before.multipliers ? "new multiplier" : "no new multiplier", ""};
}

// Under the published rules each part of the contest is a contest of its own: of a log of several
// parts the check replays the last part on the band asked about, and nothing when none is.
QsoFilter partFilter(ContestInput& contest, Edition edition, const std::string& band) {
    if (edition != Edition::Published2024) {
        return {};
    }
    auto parts = std::make_shared<ContestParts>(findParts(contest, false));
    const std::vector<ContestPart>& all = parts->parts();
    if (all.size() < 2) {
        return {};
    }
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].band == band) {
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
        all[*last].name);
    return [parts, part = *last](const QsoFields& qso) { return parts->partOf(qso) == part; };
}

// The edition the check goes by: --rules, stored in the scratch folder only, else the stored one.
Edition editionOf(PluginSession& session, const Options& options) {
    SetupAnswer& answer = session.setupAnswer();
    readSetup(session.plugin(), answer);
    if (options.rules) {
        storeSetup(session.plugin(), answer, std::nullopt, options.rules);
        return *options.rules;
    }
    return answer.shownEdition;
}

// The mode of the QSO to come: --mode, else that of the last QSO the replay stored on the band,
// else that of the log's QSO that counts worked last.
std::string modeOf(const Options& options, const ContestInput& contest,
                   const std::string& lastOnBand) {
    if (options.mode) {
        return contestMode(stats::text::upperCase(*options.mode), "");
    }
    if (!lastOnBand.empty()) {
        return lastOnBand;
    }
    return contest.survey.lastCounting ? contest.survey.lastCounting->mode : "CW";
}

} // namespace

int runCheck(const Options& given) {
    const Options options = callAndLogInPlace(given);
    ContestInput contest = readContestInput(options);
    const std::string prefix =
        options.checkPrefix.value_or(contest.countries.prefixOf(options.checkCall));
    const std::string band = stats::text::lowerCase(options.band);

    const ScratchFolder scratch(options.dir);
    Options inScratch = options;
    inScratch.dir = scratch.path();
    PluginSession session(inScratch, {});
    const Edition edition = editionOf(session, options);
    std::string lastOnBand;
    const QsoObserver lastModeOnBand = [&lastOnBand, &band](const QsoFields& qso, int stored) {
        if (stored != 0 && qso.band == band) {
            lastOnBand = qso.mode;
        }
    };
    const ReplayCounts counts = replayLog(session.plugin(), false, contest, {}, lastModeOnBand,
                                          partFilter(contest, edition, band), true);
    const std::string mode = modeOf(options, contest, lastOnBand);
    reportCounts(contest.station, *contest.log, counts);

    const int pluginAnswer =
        checkCall(session.plugin(), options.checkCall, band, options.exchange, prefix);
    const QsoFields qso = askedQso(options, contest, mode, band, prefix);
    const Verdict answer =
        verdict(session.plugin(), options, qso, contest.station.belgian(), edition);
    const std::string line =
        answer.lead + ": " + qso.call + " on " + band + " in " + mode + " (prefix " + prefix +
        (options.exchangeGiven ? ", exchange " + options.exchange : "") + ")" +
        (answer.reason.empty() ? "" : "; " + answer.reason) +
        "; the plug-in's call check answers " + std::string(checkAnswerText(pluginAnswer)) + " (" +
        std::to_string(pluginAnswer) + ")";
    std::printf("%s\n", line.c_str());
    session.leaveLoaded();
    return kExitDone;
}

} // namespace ubaspring
