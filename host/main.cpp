// ubaspring: scores a UBA Spring Contest log from any logging program's ADIF export or Cabrillo
// log through the Stats plug-in itself, and writes the Cabrillo file to submit.
#include "host/command_line.h"
#include "host/commands.h"

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace ubaspring;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ubaspring: %s (see ubaspring --help)\n", parsed.error.c_str());
        return kExitBadInput;
    }
    const Options& options = parsed.options;
    if (options.help) {
        const bool overview = args.empty() || args[0] == "--help" || args[0] == "-h";
        std::fputs(usage(overview ? std::nullopt : std::optional(options.command)).c_str(), stdout);
        return kExitDone;
    }
    try {
        switch (options.command) {
        case Command::Score:
        case Command::Report:
            return runScore(options);
        case Command::Check:
            return runCheck(options);
        case Command::Setup:
            return runSetup(options);
        }
    } catch (const InputError& error) {
        std::fprintf(stderr, "ubaspring: %s\n", error.what());
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ubaspring: %s\n", error.what());
        return kExitNotProduced;
    }
    return kExitNotProduced;
}
