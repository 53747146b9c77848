/*
 * Runs benchmark subprocesses with stdin, stdout and stderr bound to /dev/null and waits for them.
 * It reports wall-clock seconds, user plus system CPU seconds and the peak resident size from the
 * wait's resource usage. A start or wait failure leaves its text in failure and the figures at
 * their defaults. sizeList turns a comma-separated list of numbers into sizes.
 */
#include "bench/child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace stats::bench {

// Seconds and microseconds are summed separately; a microsecond total above 1e6 is carried by the
// division.
double cpuSecondsOf(const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

ChildRun runQuietly(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // argv[0] is used as the path as given, with no PATH search, and the child inherits this
    // process's environment. posix_spawn returns its error number instead of setting errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        run.failure = "cannot start " + args[0] + ": " + std::strerror(error);
        return run;
    }
    int status = 0;
    rusage usage{};
    // Retries when a signal interrupts the wait; any other error ends the run with a failure text.
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            run.failure = std::string("wait4: ") + std::strerror(errno);
            return run;
        }
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = cpuSecondsOf(usage);
    // ru_maxrss is in kilobytes on Linux, so multiplying by 1024 gives bytes.
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    // A child ended by a signal reports -1, which no caller's highest accepted status admits.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Example: "1000,10000" gives {1000, 10000}. A trailing comma adds nothing, and an empty string
// gives an empty list. An empty or non-numeric item makes std::stoul throw.
std::vector<std::size_t> sizeList(std::string_view commaSeparated) {
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < commaSeparated.size();) {
        // find returns npos past the last comma; clamping it to the size makes the last item run
        // to the end.
        const std::size_t comma = std::min(commaSeparated.find(',', at), commaSeparated.size());
        sizes.push_back(std::stoul(std::string(commaSeparated.substr(at, comma - at))));
        at = comma + 1;
    }
    return sizes;
}

} // namespace stats::bench
