// ubaspring: scores a UBA Spring Contest log from any logging program's ADIF export or Cabrillo
// log through the Stats plug-in itself, and writes the Cabrillo file to submit.
#include "host/adjudication/adjudicate_command.h"
#include "host/check_command.h"
#include "host/command_line.h"
#include "host/input_error.h"
#include "host/score_command.h"
#include "host/setup_command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define UBASPRING_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UBASPRING_LEAK_CHECK 1
#endif
#endif
#ifdef UBASPRING_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Ends the process once its work is done, without exit()'s teardown: the plug-in is left loaded
// (StatsPlugin::leaveLoaded), and freeing a large contest's memory piece by piece is work the
// system does at once. The result on standard output is checked here, since nothing flushes it
// later; a result or a message that could not be written (a full disk, a pipe closed early)
// means the run did not do all it was asked, though every file was written.
[[noreturn]] void leave(int status) {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (status == ubaspring::kExitDone && (!flushed || std::ferror(stdout) != 0)) {
        std::fprintf(stderr, "ubaspring: the output could not be written%s%s\n",
                     flushed ? "" : ": ", flushed ? "" : std::strerror(errno));
        status = ubaspring::kExitNotProduced;
    }
    if (std::fflush(stderr) != 0 || std::ferror(stderr) != 0) {
        status = status == ubaspring::kExitDone ? ubaspring::kExitNotProduced : status;
    }
#ifdef UBASPRING_LEAK_CHECK
    // What is still in use is reachable (the plug-in's memory from its globals); a leak the
    // host or the plug-in made is found here as it would be at exit().
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

int run(const ubaspring::Options& options) {
    using namespace ubaspring;
    switch (options.command) {
    case Command::Score:
    case Command::Report:
        return runScore(options);
    case Command::Check:
        return runCheck(options);
    case Command::Setup:
        return runSetup(options);
    case Command::Adjudicate:
        return runAdjudicate(options);
    }
    return kExitNotProduced;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ubaspring;
    // A reader that stops early (head, a pager quit) must not end the run before its files are
    // written: a write to the closed pipe then fails and is told at the end by the exit status.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ubaspring: %s (see ubaspring --help)\n", parsed.error.c_str());
        return kExitBadInput;
    }
    const Options& options = parsed.options;
    if (options.version) {
        std::fputs(versionText().c_str(), stdout);
        return kExitDone;
    }
    if (options.help) {
        const bool overview = args.empty() || args[0] == "--help" || args[0] == "-h";
        std::fputs(usage(overview ? std::nullopt : std::optional(options.command)).c_str(), stdout);
        return kExitDone;
    }
    try {
        leave(run(options));
    } catch (const InputError& error) {
        std::fprintf(stderr, "ubaspring: %s\n", error.what());
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ubaspring: %s\n", error.what());
        return kExitNotProduced;
    }
}
