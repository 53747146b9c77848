// The Windows test host: loads Stats.dll with LoadLibraryA, as the logging program does, and
// runs one of the checks on it (see host_modes.h), or the contest script of the parity test.
#include "tests/windows/contest_script.h"
#include "tests/windows/host_modes.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s exports Stats.dll LIST\n"
                 "       %s resources Stats.dll\n"
                 "       %s profile Stats.dll FOLDER\n"
                 "       %s script Stats.dll FOLDER\n"
                 "       %s operate Stats.dll FOLDER ACTION...\n",
                 program, program, program, program, program);
    // Exit code 2 marks bad arguments, the same status main keeps when no mode matches.
    return 2;
}

int runScript(HMODULE plugin) {
    try {
        stats::wintest::runContestScript(
            stats::wintest::resolvePluginExports([plugin](const char* name) {
                // A missing export gives null; resolvePluginExports turns that into an exception,
                // which is reported below with exit code 1.
                return reinterpret_cast<void*>(GetProcAddress(plugin, name));
            }));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

// The plug-in writes into the current directory, which must hold the Plugins folder.
void enterFolder(const std::string& folder) {
    // Creating folders that already exist is not an error, so a run may reuse its folder.
    std::filesystem::create_directories(std::filesystem::path(folder) / "Plugins");
    std::filesystem::current_path(folder);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage(argv[0]);
    }
    const std::string mode = argv[1];
    // An absolute path makes LoadLibraryA load this very file instead of searching the DLL search
    // path, as it does for a bare name.
    const std::string library = std::filesystem::absolute(argv[2]).string();
    HMODULE plugin = LoadLibraryA(library.c_str());
    if (plugin == nullptr) {
        std::fprintf(stderr, "LoadLibraryA(%s) failed: %lu\n", library.c_str(), GetLastError());
        return 1;
    }
    int status = 2;
    if (mode == "exports" && argc == 4) {
        status = stats::wintest::checkExportPairs(plugin, argv[3]);
    } else if (mode == "resources" && argc == 3) {
        status = stats::wintest::checkDialogResources(plugin);
    } else if (mode == "profile" && argc == 4) {
        enterFolder(argv[3]);
        const int profile = stats::wintest::checkProfileBackend();
        const int wholeFile = stats::wintest::checkWholeFileBackend();
        // The whole-file check runs even after the profile check fails; in that case the profile
        // check's code is returned.
        status = profile != 0 ? profile : wholeFile;
    } else if (mode == "script" && argc == 4) {
        enterFolder(argv[3]);
        status = runScript(plugin);
    } else if (mode == "operate" && argc >= 5) {
        enterFolder(argv[3]);
        status =
            stats::wintest::operateDialogs(plugin, std::vector<std::string>(argv + 4, argv + argc));
    } else {
        usage(argv[0]);
    }
    // Reached on every path after a successful load, including bad arguments.
    FreeLibrary(plugin);
    return status;
}
