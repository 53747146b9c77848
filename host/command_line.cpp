/*
 * Turns the argument list into Options, or into one error message, and holds the help texts.
 * parseCommandLine hands the list to Reader: the first argument names the command, and each later
 * argument is read in turn until one sets an error. An option that takes a value consumes the next
 * argument by advancing the shared index. When the loop ends without error and no help was asked,
 * checkComplete tests the required arguments and the option pairings. Problems are reported as
 * text in ParsedCommandLine.error; an unknown command or option gets a suggestion from didYouMean.
 * usage picks a text by command and appends the section codes and exit codes.
 */
#include "host/command_line.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/nearest_text.h"
#include "host/portable_call.h"
#include "resources/dialog_controls.h"

#include <array>
#include <charconv>

namespace ubaspring {
namespace {

// The options that fill the Cabrillo header form: the header's own tag names in lower case.
struct HeaderOption {
    // The option exactly as typed on the command line.
    std::string_view name;
    // The header form's control that the option's value fills.
    int controlId;
};

// headerOption reads these options and optionsOf suggests them. An entry added here is both
// accepted and suggested, but only under score and report.
constexpr std::array<HeaderOption, 16> kHeaderOptions = {{
    {"--category-operator", STATS_HEADER_CATEGORY_OPERATOR},
    {"--category-band", STATS_HEADER_CATEGORY_BAND},
    {"--category-power", STATS_HEADER_CATEGORY_POWER},
    {"--category-mode", STATS_HEADER_CATEGORY_MODE},
    {"--category-overlay", STATS_HEADER_CATEGORY_OVERLAY},
    {"--location", STATS_HEADER_LOCATION},
    {"--name", STATS_HEADER_NAME},
    {"--address", STATS_HEADER_ADDRESS},
    {"--address-city", STATS_HEADER_ADDRESS_CITY},
    {"--address-state-province", STATS_HEADER_ADDRESS_STATE_PROVINCE},
    {"--address-postalcode", STATS_HEADER_ADDRESS_POSTALCODE},
    {"--address-country", STATS_HEADER_ADDRESS_COUNTRY},
    {"--email", STATS_HEADER_EMAIL},
    {"--operators", STATS_HEADER_OPERATORS},
    {"--club", STATS_HEADER_CLUB},
    {"--soapbox", STATS_HEADER_SOAPBOX},
}};

// Appended to every usage text, whatever the command.
constexpr std::string_view kExitCodes =
    "Exit status:\n"
    "  0  everything asked for was done\n"
    "  1  an output asked for was not produced (the result or a message, as on a\n"
    "     closed pipe; the Cabrillo file, or its header closed without OK; the report,\n"
    "     the contest folder; a --section or --rules the settings file did not keep),\n"
    "     or another run keeps the contest folder\n"
    "  2  bad command line or input (log, own section, country file, header file, a\n"
    "     FIFO or device where the plug-in keeps a file, a link in place of err.txt or\n"
    "     the Cabrillo file, a report that would replace a file of the run), or a\n"
    "     missing or unusable plug-in\n";

// Shown when usage is asked with no command. It is also followed by the section codes, since only
// check and adjudicate leave those out.
constexpr std::string_view kOverview =
    "usage: ubaspring score LOG [options]       score a log and print the result\n"
    "       ubaspring report LOG [options]      score a log and write its report, an HTML page\n"
    "       ubaspring check CALL --band BAND LOG [options]\n"
    "                                          ask whether CALL is a dupe or a new multiplier\n"
    "       ubaspring setup [--dir DIR]        the plug-in's setup form (mode, own section)\n"
    "       ubaspring adjudicate FOLDER [options]\n"
    "                                          cross-check every log of a contest part and\n"
    "                                          write the checking reports and the results\n"
    "       ubaspring --version\n"
    "LOG is an ADIF export (.adi) or a Cabrillo 2.0 or 3.0 log, told apart by content.\n"
    "Run 'ubaspring COMMAND --help' for the options of a command.\n";

// Used in the errors for a missing command and an unknown one.
constexpr std::string_view kCommandNames = "score, report, check, setup or adjudicate";

// Report takes these same options, because readArgument reads a report's arguments as those of
// score.
constexpr std::string_view kScoreUsage =
    "usage: ubaspring score LOG [options]\n"
    "Replays an ADIF or Cabrillo log through the Stats plug-in and prints its result text.\n"
    "  --call CALL      own callsign (default: STATION_CALLSIGN or OPERATOR of the ADIF\n"
    "                   log, CALLSIGN of the Cabrillo log)\n"
    "  --prefix PFX     own DXCC prefix, any letter case (default: from the country file;\n"
    "                   ON = Belgian)\n"
    "  --section SEC    own UBA section of a Belgian station, stored as the setup form\n"
    "                   stores it (default: the one the log's sent exchanges carry, or\n"
    "                   the stored one; a different one is refused)\n"
    "  --rules 2024     score by the sponsor's published rules of 2024: each part of the\n"
    "                   contest (80m CW, 80m phone, 6m, 2m, each on its date) on its own;\n"
    "  --rules classic  or by the classic rules, the log as one contest; stored as the\n"
    "                   setup form stores it (default: the stored choice)\n"
    "  --cabrillo       also write the Cabrillo file CALL.cbr (asks for its header)\n"
    "  --yes            confirm the Cabrillo header as filled, without asking\n"
    "  --header FILE    fill the header form from the header lines of a Cabrillo file\n"
    "  --category-operator, --category-band, --category-power, --category-mode,\n"
    "  --category-overlay, --location, --name, --address, --address-city,\n"
    "  --address-state-province, --address-postalcode, --address-country, --email,\n"
    "  --operators, --club, --soapbox TEXT\n"
    "                   fill that field of the header form (--soapbox once per line)\n"
    "  --dir DIR        folder for err.txt, the Cabrillo file, the report and Plugins/\n"
    "                   (default: .)\n"
    "  --plugin PATH    the plug-in library (default: Stats.so beside ubaspring)\n"
    "  --cty FILE       country file, cty.dat or cty.csv; a cty.csv beside a cty.dat gives\n"
    "                   DXCC entities (default: /usr/share/hamradio-files/cty.dat)\n"
    "  --report FILE    also write the contest report, one HTML page (see ubaspring report)\n";

// Shown for 'ubaspring report --help'; its options are read as score's, with --out in place of
// --report.
constexpr std::string_view kReportUsage =
    "usage: ubaspring report LOG [--out FILE.html] [score's options]\n"
    "Scores the log as score does and writes the contest report, one HTML page that needs no\n"
    "other file: the result table, the multipliers worked and missed on each band, the score\n"
    "and the rate over time, and every finding of err.txt.\n"
    "  --out FILE       the page (default: the log's name with .html, in the contest folder)\n"
    "  --call, --prefix, --section, --rules, --cabrillo, --yes, --header, the header\n"
    "  options, --dir, --plugin, --cty  as for score (ubaspring score --help)\n";

// Shown for 'ubaspring check --help'; its --prefix names the checked call's prefix, not the own
// one.
constexpr std::string_view kCheckUsage =
    "usage: ubaspring check CALL --band BAND LOG [options]\n"
    "Replays the log and tells what a QSO with CALL on BAND would be, as score counts it:\n"
    "duplicate, new multiplier, no new multiplier, not counted, or cannot tell and why;\n"
    "then the plug-in's own call check answer. The contest folder is left as it is.\n"
    "  --band BAND        band of the QSO to come, such as 80m (required)\n"
    "  --mode MODE        its mode, CW, SSB or FM (default: that of the log's last QSO)\n"
    "  --exchange TEXT    exchange received from CALL, such as \"012 LGE\"\n"
    "  --prefix PFX       DXCC prefix of CALL (default: from the country file)\n"
    "  --own-prefix PFX   own DXCC prefix (default: from the country file)\n"
    "  --call CALL        own callsign (default: from the log)\n"
    "  --rules 2024|classic  the edition of the rules (default: the stored choice; check\n"
    "                     stores nothing); under 2024 the log's last part on BAND is replayed\n"
    "  --dir DIR, --plugin PATH, --cty FILE   as for score\n";

// Setup accepts only --dir and --plugin, besides --help and --version.
constexpr std::string_view kSetupUsage =
    "usage: ubaspring setup [--dir DIR] [--plugin PATH]\n"
    "Shows the plug-in's setup form; its settings go to DIR/Plugins/UBA_Spring.ini.\n"
    "A stored section that is not a UBA section is named.\n";

// The options each command reads, for suggestions.
std::vector<std::string_view> optionsOf(Command command) {
    // The options every command except adjudicate accepts; setup reads only these.
    std::vector<std::string_view> names = {"--help", "--version", "--dir", "--plugin"};
    if (command == Command::Setup) {
        return names;
    }
    // Adjudicate has a list of its own, without --dir, matching readAdjudicateArgument.
    if (command == Command::Adjudicate) {
        return {"--help",  "--version", "--plugin",    "--cty",
                "--rules", "--out",     "--tolerance", "--jobs"};
    }
    // Options shared by check, score and report.
    names.insert(names.end(), {"--call", "--cty", "--prefix", "--rules"});
    if (command == Command::Check) {
        names.insert(names.end(), {"--own-prefix", "--band", "--exchange", "--mode"});
        return names;
    }
    // From here on the command is score or report.
    names.insert(names.end(), {"--cabrillo", "--yes", "--section", "--header"});
    // Score writes a report with --report and report names its page with --out, as readArgument
    // tells them apart by the unmapped command.
    names.push_back(command == Command::Report ? "--out" : "--report");
    for (const HeaderOption& option : kHeaderOptions) {
        names.push_back(option.name);
    }
    return names;
}

// The section codes, a line of 16 at a time, for the commands that take or store a section.
std::string sectionCodesText() {
    // Each line starts with two spaces and holds up to 16 codes. For example, index 0 opens a
    // line, index 15 ends it, and index 16 opens the next. The last code always ends its line,
    // even a short one.
    std::string text = "UBA sections (--section, what a Belgian station sends):\n";
    for (std::size_t i = 0; i < stats::SectionTable.size(); ++i) {
        text += (i % 16 == 0 ? "  " : " ") + std::string(stats::SectionTable[i]) +
                (i % 16 == 15 || i + 1 == stats::SectionTable.size() ? "\n" : "");
    }
    return text;
}

constexpr std::string_view kAdjudicateUsage =
    "usage: ubaspring adjudicate FOLDER [options]\n"
    "Cross-checks every log of one contest part in FOLDER (Cabrillo, or ADIF) QSO by QSO\n"
    "against the worked station's log, gives each QSO a verdict, scores each log through the\n"
    "plug-in as claimed and as checked, and writes into RESULTS: verdicts.csv, results.csv,\n"
    "clubs.csv, results.html and reports/CALL.txt, the checking report of each entrant.\n"
    "  --out RESULTS        the folder for the outputs (default: results)\n"
    "  --tolerance MINUTES  how far apart the two logs' times of a QSO may be (default: 5)\n"
    "  --jobs N             logs read, and processes that score them, at once (default:\n"
    "                       one per processor)\n"
    "  --rules 2024|classic the edition of the rules the logs are scored by (default: 2024,\n"
    "                       the published rules the sponsor scores by)\n"
    "  --plugin PATH, --cty FILE   as for score\n";

// Reads one command line. It holds a reference to the arguments, the result being built, and the
// index of the argument at hand.
class Reader {
  public:
    explicit Reader(const std::vector<std::string_view>& args) : args_(args) {}

    // Returns early when the first argument is --help, -h or --version, without reading the rest.
    // Later arguments only set flags and carry on.
    ParsedCommandLine run() {
        if (args_.empty()) {
            return fail("no command given: " + std::string(kCommandNames));
        }
        const std::string_view command = args_[0];
        if (command == "--help" || command == "-h") {
            parsed_.options.help = true;
            return parsed_;
        }
        if (command == "--version") {
            parsed_.options.version = true;
            return parsed_;
        }
        if (command == "score") {
            parsed_.options.command = Command::Score;
        } else if (command == "report") {
            parsed_.options.command = Command::Report;
        } else if (command == "check") {
            parsed_.options.command = Command::Check;
        } else if (command == "setup") {
            parsed_.options.command = Command::Setup;
        } else if (command == "adjudicate") {
            parsed_.options.command = Command::Adjudicate;
        } else {
            return fail("unknown command '" + std::string(command) + "'" +
                        didYouMean(command, {"score", "report", "check", "setup", "adjudicate"}) +
                        "; " + std::string(kCommandNames));
        }
        // The loop stops at the first error. value() moves next_ onto a consumed value, so the
        // loop's increment steps past it.
        for (next_ = 1; next_ < args_.size() && parsed_.error.empty(); ++next_) {
            readArgument(args_[next_]);
        }
        // A --help met anywhere skips the completeness rules, so 'check --help' needs no call or
        // band.
        if (parsed_.error.empty() && !parsed_.options.help) {
            checkComplete();
        }
        return parsed_;
    }

  private:
    // Stores the message and returns a copy of the result read so far.
    ParsedCommandLine fail(std::string message) {
        parsed_.error = std::move(message);
        return parsed_;
    }

    // A missing value is an error only when the option is the last argument. Any next argument is
    // taken as the value, even one starting with "-": "--call --yes" sets the call to "--yes".
    std::optional<std::string> value(std::string_view option) {
        if (next_ + 1 >= args_.size()) {
            parsed_.error = "option " + std::string(option) + " needs a value";
            return std::nullopt;
        }
        return std::string(args_[++next_]);
    }

    // A file or folder: an empty text names none.
    std::optional<std::string> pathValue(std::string_view option) {
        // An empty argument, as "" in a shell, is refused for a path.
        std::optional<std::string> path = value(option);
        if (path && path->empty()) {
            parsed_.error = "option " + std::string(option) + " needs a path, not an empty text";
            return std::nullopt;
        }
        return path;
    }

    // Prefixes and sections are codes in capitals; "on" is Belgium.
    std::optional<std::string> upperValue(std::string_view option) {
        // The value is trimmed and upper-cased, so " on " becomes "ON". A blank value stays empty,
        // and checkComplete refuses it for --section.
        std::optional<std::string> text = value(option);
        return text ? std::optional(stats::text::upperCase(stats::text::trim(*text))) : text;
    }

    // Returns true whenever the argument names a header option, even when its value is missing;
    // value() has then set the error.
    bool headerOption(std::string_view argument) {
        for (const HeaderOption& option : kHeaderOptions) {
            if (argument != option.name) {
                continue;
            }
            if (std::optional<std::string> text = value(argument)) {
                addHeaderField(option.controlId, std::move(*text));
            }
            return true;
        }
        return false;
    }

    // A repeated --soapbox adds a line, as Enter does in the form; other fields take the last.
    void addHeaderField(int controlId, std::string text) {
        // Fields keep the order their options first appear. "--soapbox a --soapbox b" gives
        // "a\r\nb", while "--name A --name B" leaves "B".
        for (HeaderField& field : parsed_.options.headerFields) {
            if (field.controlId == controlId) {
                field.text = controlId == STATS_HEADER_SOAPBOX ? field.text + "\r\n" + text : text;
                return;
            }
        }
        parsed_.options.headerFields.push_back({controlId, std::move(text)});
    }

    // The order of the branches matters. Help and version are read under any command. Adjudicate
    // is handed off before --dir, so it refuses --dir. Setup refuses anything but --dir and
    // --plugin, positional arguments included. --prefix sets the own prefix for score and report,
    // but the checked call's prefix for check. Branches that test command accept score options
    // under report too.
    void readArgument(std::string_view argument) {
        Options& options = parsed_.options;
        // A report scores the log as score does and takes the same options.
        const Command command =
            options.command == Command::Report ? Command::Score : options.command;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (command == Command::Adjudicate) {
            readAdjudicateArgument(argument);
        } else if (argument == "--dir") {
            if (auto dir = pathValue(argument)) {
                options.dir = *dir;
            }
        } else if (argument == "--plugin") {
            options.pluginPath = pathValue(argument);
        } else if (command == Command::Setup) {
            // Any argument for setup lands here, even one that does not start with "-".
            unknown(argument);
        } else if (argument == "--call") {
            options.ownCall = value(argument);
        } else if (argument == "--cty") {
            options.countryFilePath = pathValue(argument);
        } else if (argument == "--rules") {
            // Shared by every command but setup; adjudicate reaches it through its own reader.
            rulesOption(argument);
        } else if (argument == "--prefix") {
            (command == Command::Score ? options.ownPrefix : options.checkPrefix) =
                upperValue(argument);
        } else if (command == Command::Score && argument == "--cabrillo") {
            options.cabrillo = true;
        } else if (command == Command::Score && argument == "--yes") {
            options.yes = true;
        } else if (command == Command::Score && argument == "--section") {
            options.section = upperValue(argument);
        } else if (command == Command::Score && argument == "--header") {
            options.headerPath = pathValue(argument);
        } else if (options.command == Command::Score && argument == "--report") {
            // The unmapped command is tested here, so --report works only under score and --out
            // only under report.
            options.reportPath = pathValue(argument);
        } else if (options.command == Command::Report && argument == "--out") {
            options.reportPath = pathValue(argument);
        } else if (command == Command::Score && headerOption(argument)) {
            // read into the header fields
        } else if (command == Command::Check && argument == "--own-prefix") {
            // Under check, the own prefix has its own option, because --prefix names the checked
            // call's prefix.
            options.ownPrefix = upperValue(argument);
        } else if (command == Command::Check && argument == "--band") {
            if (auto band = value(argument)) {
                options.band = *band;
            }
        } else if (command == Command::Check && argument == "--mode") {
            options.mode = value(argument);
        } else if (command == Command::Check && argument == "--exchange") {
            if (auto exchange = value(argument)) {
                // exchangeGiven tells "--exchange ''" apart from no option; the check command uses
                // it to decide whether a section was given.
                options.exchange = *exchange;
                options.exchangeGiven = true;
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            unknown(argument);
        } else {
            // Reached by every argument that does not start with "-", and by a lone "-".
            positional(argument);
        }
    }

    // The options of adjudicate, read on their own. Anything starting with "-" that is not listed
    // here is refused with a suggestion from adjudicate's list.
    void readAdjudicateArgument(std::string_view argument) {
        Options& options = parsed_.options;
        if (argument == "--rules") {
            rulesOption(argument);
        } else if (argument == "--plugin") {
            options.pluginPath = pathValue(argument);
        } else if (argument == "--cty") {
            options.countryFilePath = pathValue(argument);
        } else if (argument == "--out") {
            if (auto out = pathValue(argument)) {
                options.outDir = *out;
            }
        } else if (argument == "--tolerance") {
            if (auto minutes = value(argument)) {
                // From 0 to 1440 minutes; 0 asks for the two logs' times to agree.
                options.toleranceMinutes = number(argument, *minutes, 0, 1440);
            }
        } else if (argument == "--jobs") {
            if (auto jobs = value(argument)) {
                // The range keeps the value at 1 or more before the cast to unsigned.
                options.processes = static_cast<unsigned>(number(argument, *jobs, 1, 64));
            }
        } else if (argument.size() > 1 && argument.front() == '-') {
            unknown(argument);
        } else {
            positional(argument);
        }
    }

    // A whole number from lowest to highest; anything else is an error of the command line.
    int number(std::string_view option, std::string_view text, int lowest, int highest) {
        // The whole text must be a number in range. "5" and "05" give 5, while "5m", " 5" and "+5"
        // are refused. The value read is returned even when the error is set.
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
            value > highest) {
            parsed_.error = std::string(option) + " needs a whole number from " +
                            std::to_string(lowest) + " to " + std::to_string(highest) + ", not '" +
                            std::string(text) + "'";
        }
        return value;
    }

    // "2024" for the published rules, "classic" for the classic ones.
    void rulesOption(std::string_view option) {
        // The value is compared as typed, with no trimming or case folding, so "Classic" is
        // refused.
        const std::optional<std::string> text = value(option);
        if (!text) {
            return;
        }
        if (*text == stats::rules::kPublished2024Value) {
            parsed_.options.rules = stats::rules::Edition::Published2024;
        } else if (*text == "classic") {
            parsed_.options.rules = stats::rules::Edition::Classic;
        } else {
            parsed_.error = "--rules takes 2024 or classic, not '" + *text + "'";
        }
    }

    // Suggestions come from the command as given, so a report is offered --out and a score
    // --report.
    void unknown(std::string_view argument) {
        parsed_.error = "unknown option '" + std::string(argument) + "'" +
                        didYouMean(argument, optionsOf(parsed_.options.command));
    }

    // Under check, the first positional is the call and the second the log; runCheck swaps them
    // when they come the other way round. Under every other command, the first positional is the
    // log (a folder for adjudicate), and any further one is an error.
    void positional(std::string_view argument) {
        Options& options = parsed_.options;
        if (options.command == Command::Check && options.checkCall.empty()) {
            options.checkCall = argument;
        } else if (options.logPath.empty()) {
            options.logPath = argument;
        } else {
            parsed_.error = "unexpected argument '" + std::string(argument) + "'";
        }
    }

    // Only the first rule that fails is reported. For example, "check log.adi --band 80m" leaves
    // log.adi as the call and no log, so it fails with "no callsign to check (log.adi is no
    // callsign)".
    void checkComplete() {
        const Options& options = parsed_.options;
        if (options.command == Command::Check && options.checkCall.empty()) {
            parsed_.error = "no callsign to check";
        } else if (options.command == Command::Check && options.logPath.empty() &&
                   !looksLikeCall(options.checkCall)) {
            parsed_.error = "no callsign to check (" + options.checkCall +
                            " is no callsign): ubaspring check CALL --band BAND LOG";
        } else if (options.command == Command::Check && options.band.empty()) {
            parsed_.error = "no band given (--band BAND)";
        } else if (options.command == Command::Adjudicate && options.logPath.empty()) {
            parsed_.error = "no folder of logs given";
        } else if (options.command != Command::Setup && options.logPath.empty()) {
            parsed_.error = "no log file given";
        } else if (options.yes && !options.cabrillo) {
            parsed_.error = "--yes only goes with --cabrillo";
        } else if ((options.headerPath || !options.headerFields.empty()) && !options.cabrillo) {
            parsed_.error = "the header options only go with --cabrillo";
        } else if (options.section && options.section->empty()) {
            parsed_.error = "--section needs a UBA section such as LGE";
        }
    }

    // A reference: the argument vector must outlive the Reader. parseCommandLine's Reader lives
    // only for the call.
    const std::vector<std::string_view>& args_;
    ParsedCommandLine parsed_;
    std::size_t next_ = 0;
};

} // namespace

// A new Reader for each call, so no state carries over from one parse to the next.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    return Reader(args).run();
}

// No command gives the overview. A command with no text of its own would fall back to it too.
std::string usage(std::optional<Command> command) {
    std::string_view text = kOverview;
    if (command == Command::Score) {
        text = kScoreUsage;
    } else if (command == Command::Report) {
        text = kReportUsage;
    } else if (command == Command::Check) {
        text = kCheckUsage;
    } else if (command == Command::Setup) {
        text = kSetupUsage;
    } else if (command == Command::Adjudicate) {
        text = kAdjudicateUsage;
    }
    // Section codes go with the overview, score, report and setup, the commands where a section
    // can be given or stored.
    const bool sections = command != Command::Check && command != Command::Adjudicate;
    return std::string(text) + (sections ? sectionCodesText() : "") + std::string(kExitCodes);
}

// UBASPRING_VERSION must expand to a string literal, which joins the surrounding literals at
// compile time.
std::string versionText() {
    return "ubaspring " UBASPRING_VERSION "\n";
}

} // namespace ubaspring
