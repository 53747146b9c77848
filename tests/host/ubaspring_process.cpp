/*
 * Starts a program with posix_spawn, waits for it, and gathers its exit status, ending signal,
 * peak memory and captured output. TempFolder gives a run a private scratch folder that is deleted
 * along with the object. runProgram builds a null-terminated argument list from the caller's
 * strings and sets up file actions for stdin, stdout, stderr and the working folder. Its spawn
 * attributes reset SIGPIPE and can start a new session. After the child ends, the two capture
 * files are read back before the scratch folder goes away on return. runUbaspring puts the built
 * binary's path in front of the arguments and hands over to runProgram.
 */
#include "tests/host/ubaspring_process.h"

#include "host/file_bytes.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ubaspring::test {
namespace fs = std::filesystem;

// mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the pattern string
// itself becomes the path. A failure throws from the constructor, so no destructor runs for a
// folder that was never made.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "ubaspring-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

// The error_code overload swallows errors. A destructor that threw during stack unwinding would
// end the whole test run.
TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

ProcessResult runProgram(std::vector<std::string> argv, const fs::path& workingDir,
                         const SpawnOptions& spawn) {
    // The captured output goes to a folder of its own, so the working folder shows only what
    // the program wrote.
    const TempFolder capture;
    // Both capture files live in the capture folder, which lasts until the function returns, after
    // both files have been read.
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();

    // posix_spawnp wants mutable char pointers. They point into argv, which is held by value, so
    // they stay valid through the spawn. The trailing nullptr ends the list.
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdin is /dev/null, so a program that reads input sees end of file at once and
    // the test never blocks.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (spawn.closedPipe) {
        // The reading end is closed before the program starts: every write to the pipe fails.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        ::close(pipeEnds[0]);
        // O_CLOEXEC keeps the original descriptor from reaching the program past exec. Only the
        // dup2 copies on 1 and 2 survive, and they share the one write end.
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    } else {
        // The capture folder is new, so these files start empty even without O_TRUNC. In the
        // closedPipe case neither file is ever opened.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    }
    // The child changes folder itself, so the test process's own working folder never moves.
    posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    // Resets SIGPIPE to its default action in the child even if the parent ignores it. The
    // closedPipe case relies on this to end the program at its first write.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (spawn.newSession) {
        flags |= POSIX_SPAWN_SETSID;
    }
    posix_spawnattr_setflags(&attributes, flags);
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno. It searches PATH only when
    // argv[0] has no slash.
    const int failed =
        posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes, pointers.data(), environ);
    // The actions and attributes are destroyed before the possible throw below, so a failed start
    // leaks neither.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent's write end is closed whether or not the spawn worked. After that the child holds
    // the only copies.
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    if (failed != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    int status = 0;
    // wait4 blocks until this child ends and also fills usage with the child's resource figures.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);

    ProcessResult result;
    // A process ended by a signal gets exit status -1 and that signal's number. One that exited
    // gets its status and signal 0.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // On Linux, ru_maxrss is in kilobytes.
    result.peakKilobytes = usage.ru_maxrss;
    // A capture file that was never created, as with closedPipe, reads back as an empty string.
    result.out = readFileBytes(outPath).bytes.value_or("");
    result.err = readFileBytes(errPath).bytes.value_or("");
    return result;
}

ProcessResult runUbaspring(const std::vector<std::string>& args, const fs::path& workingDir,
                           const SpawnOptions& spawn) {
    // The binary's path becomes argv[0], followed by the caller's arguments in their order.
    std::vector<std::string> argv = {UBASPRING_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(std::move(argv), workingDir, spawn);
}

} // namespace ubaspring::test
