#pragma once

// The command line of ubaspring, read into one value without touching any file.

#include "facts/rules_edition.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

enum class Command { Score, Report, Check, Setup, Adjudicate };

// A value for one control of the Cabrillo header form, given on the command line.
struct HeaderField {
    int controlId;
    std::string text;
};

struct Options {
    Command command = Command::Score;
    bool help = false;
    bool version = false;
    std::string logPath;
    std::optional<std::string> ownCall;   // --call
    std::optional<std::string> ownPrefix; // score: --prefix; check: --own-prefix; upper case
    bool cabrillo = false;
    bool yes = false;
    std::string dir = ".";
    std::optional<std::string> pluginPath;
    std::optional<std::string> countryFilePath;
    std::optional<std::string> section;         // --section, upper case
    std::optional<std::string> headerPath;      // --header: a Cabrillo file whose header to use
    std::vector<HeaderField> headerFields;      // --name, --category-power, ... in the order given
    std::optional<std::string> reportPath;      // score --report, report --out: the HTML page
    std::optional<stats::rules::Edition> rules; // --rules, stored as the setup form stores it
    // check only
    std::string checkCall;
    std::string band;
    std::string exchange;
    bool exchangeGiven = false;
    std::optional<std::string> mode;        // --mode of the QSO asked about
    std::optional<std::string> checkPrefix; // --prefix of the station asked about; upper case
    // adjudicate only: logPath is the folder of logs
    std::string outDir = "results";
    int toleranceMinutes = 5;
    unsigned processes = 0; // --jobs; 0: one per processor
};

struct ParsedCommandLine {
    Options options;
    std::string error; // empty when the command line is usable
};

// args excludes the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args);

// The --help text of a command, or the overview for none.
std::string usage(std::optional<Command> command);

// What --version prints.
std::string versionText();

} // namespace ubaspring
