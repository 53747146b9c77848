/*
 * Drives a private tmux server through its command-line client. Every call goes through tmux(),
 * which adds this session's socket, and then through output(), which spawns the client and
 * collects its standard output. The constructor starts a detached session whose shell writes three
 * notes into a temporary folder: the terminal mode before the command, the command's exit status,
 * and the mode after it. noted() reads those files back, and exitStatus() and terminalModeKept()
 * poll them. waitFor() polls capture-pane output until a predicate holds or a deadline passes. The
 * destructor kills the server and removes the folder.
 */
#include "tests/support/tmux_session.h"

#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace stats::test {
namespace fs = std::filesystem;

namespace {

// Sleep between polls, so a 10-second timeout allows about 200 checks.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
// Session name, and also the target of every send-keys, capture-pane and resize-window call, so
// all of them address the session's one window.
constexpr const char* kWindow = "dialog";

// Runs a program found on PATH and returns what it wrote to standard output.
std::string output(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) { // no tmux server may keep it open
        throw std::runtime_error("pipe failed");
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // Standard input comes from /dev/null, so the client never reads the test's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0] and returns an error number rather than setting
    // errno. A nonzero value means no child exists, so the read and waitpid below are skipped.
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing this process's copy of the write end is what lets read() return 0 once the client
    // exits. It is closed even when the spawn failed.
    close(pipeEnds[1]);
    std::string text;
    if (failed == 0) {
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        // Reaps the child after end of file. Its exit status is discarded, so a tmux command that
        // fails still returns whatever it printed.
        waitpid(pid, nullptr, 0);
    }
    close(pipeEnds[0]);
    // The throw comes only after both pipe ends are closed.
    if (failed != 0) {
        throw std::runtime_error("cannot start " + args.front() + " (is tmux installed?)");
    }
    return text;
}

// done is checked before the deadline on each pass, so it runs at least once even with a zero
// timeout.
template <typename Done> bool pollUntil(Done done, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

} // namespace

TmuxSession::TmuxSession(const std::string& command, const fs::path& workingDir, int columns,
                         int lines) {
    std::string pattern = (fs::temp_directory_path() / "tmux-dialog-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    folder_ = pattern;
    // The server listens on a socket inside the private folder, so kill-server in the destructor
    // ends only this session's server.
    socket_ = (folder_ / "socket").string();
    // No status line: the window is the whole terminal. The shell stays after the command, as
    // tmux changes the screen of a window whose process ended.
    std::ofstream(folder_ / "tmux.conf") << "set -g status off\n";
    // The folder path in single quotes for the shell, followed by a slash so that note names can
    // be appended.
    const std::string notes = "'" + folder_.string() + "'/";
    // The command is spliced in between the first mode note and a newline, so $? on the next line
    // is its status. status is written before mode-after, which terminalModeKept() relies on. exec
    // sleep replaces the shell so the pane stays open for up to 3600 seconds.
    tmux({"-f", (folder_ / "tmux.conf").string(), "new-session", "-d", "-s", kWindow, "-x",
          std::to_string(columns), "-y", std::to_string(lines), "-c", workingDir.string(),
          "stty -g > " + notes + "mode-before; " + command + "\necho $? > " + notes +
              "status; stty -g > " + notes + "mode-after; exec sleep 3600"});
}

TmuxSession::~TmuxSession() {
    // Ends this session's own server, and with it the sleeping shell and the command if it is
    // still running.
    tmux({"kill-server"});
    std::error_code ignored;
    // Removes the notes and the socket; failures are ignored.
    fs::remove_all(folder_, ignored);
}

std::string TmuxSession::tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"tmux", "-S", socket_});
    return output(args);
}

void TmuxSession::press(std::initializer_list<std::string> keys) {
    // Each key name becomes its own send-keys argument, so tmux reads names such as Enter as keys.
    std::vector<std::string> args = {"send-keys", "-t", kWindow};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
}

void TmuxSession::type(const std::string& text) {
    // -l sends the text literally, so a word such as Enter is typed letter by letter instead of
    // pressing the key.
    tmux({"send-keys", "-t", kWindow, "-l", text});
}

void TmuxSession::resize(int columns, int lines) {
    tmux({"resize-window", "-t", kWindow, "-x", std::to_string(columns), "-y",
          std::to_string(lines)});
}

std::string TmuxSession::screen() const {
    // -p prints the pane's visible contents to standard output instead of into a paste buffer.
    return tmux({"capture-pane", "-p", "-t", kWindow});
}

bool TmuxSession::waitFor(const std::function<bool(const std::string&)>& shows,
                          std::chrono::seconds timeout) {
    // Captures the screen afresh on every poll.
    return pollUntil([&] { return shows(screen()); }, timeout);
}

bool TmuxSession::waitFor(const std::string& text, std::chrono::seconds timeout) {
    return waitFor([&](const std::string& shown) { return shown.find(text) != std::string::npos; },
                   timeout);
}

std::string TmuxSession::noted(const char* name) const {
    // A note not yet written opens as a failed stream and yields an empty string, which the
    // pollers treat as not ready.
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<int> TmuxSession::exitStatus(std::chrono::seconds timeout) {
    std::string status;
    if (!pollUntil(
            [&] {
                status = noted("status");
                // The trailing newline from echo shows the line is complete. Without it, a partly
                // written file could parse as a shorter number.
                return !status.empty() && status.back() == '\n';
            },
            timeout)) {
        return std::nullopt;
    }
    // stoi stops at the newline. A command ended by signal 2 reads 128 + 2 = 130.
    return std::stoi(status);
}

bool TmuxSession::terminalModeKept() const {
    // The shell notes the mode after the status: wait for the whole line.
    pollUntil([&] { return noted("mode-after").find('\n') != std::string::npos; },
              std::chrono::seconds(10));
    // An empty mode-before means stty never noted the mode, which counts as not kept. The
    // comparison runs whatever the poll's result was.
    return !noted("mode-before").empty() && noted("mode-after") == noted("mode-before");
}

pid_t TmuxSession::commandProcess() const {
    // pane_pid is the shell tmux started in the pane. Its printed value ends in a newline, which
    // the round trip through stol and to_string strips.
    const std::string shell = tmux({"display-message", "-p", "-t", kWindow, "#{pane_pid}"});
    const std::string pid = std::to_string(std::stol(shell));
    pid_t child = 0;
    // Linux lists a task's child pids in /proc/<pid>/task/<tid>/children, and for the shell's main
    // thread tid equals pid. If there is no child yet, or the file cannot be read, child stays 0.
    std::ifstream("/proc/" + pid + "/task/" + pid + "/children") >> child;
    return child;
}

// Finds the first occurrence only. start and end are the newlines around it, and a match on the
// first or last line runs to the string's start or end. For screen "ab\ncd\nef" and text "d":
// at=4, start=2, end=5, giving substr(3, 2) = "cd".
std::string lineWith(const std::string& screen, const std::string& text) {
    const std::size_t at = screen.find(text);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = screen.rfind('\n', at);
    const std::size_t end = screen.find('\n', at);
    return screen.substr(start == std::string::npos ? 0 : start + 1,
                         end == std::string::npos
                             ? std::string::npos
                             : end - (start == std::string::npos ? 0 : start + 1));
}

} // namespace stats::test
