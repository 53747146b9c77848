#pragma once

// A shell command running in a tmux window of a given size, as on an operator's terminal: the
// test presses keys (send-keys) and reads the screen (capture-pane). Each session has a tmux
// server of its own, ended with the object. The shell notes the command's exit status and the
// terminal's mode before and after it.

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace stats::test {

class TmuxSession {
  public:
    // Runs the shell command line in workingDir.
    TmuxSession(const std::string& command, const std::filesystem::path& workingDir, int columns,
                int lines);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by their tmux names: "Tab", "BTab", "Up", "Home", "DC", "F4", "Escape", "Enter"...
    void press(std::initializer_list<std::string> keys);
    // Text typed as it is.
    void type(const std::string& text);
    void resize(int columns, int lines);

    // What the window shows now, one line per screen line, trailing blanks dropped.
    std::string screen() const;
    // Waits until the screen satisfies shows (or holds text); false when it does not within the
    // timeout.
    bool waitFor(const std::function<bool(const std::string&)>& shows,
                 std::chrono::seconds timeout = std::chrono::seconds(10));
    bool waitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(10));
    // The command's exit status as the shell reports it (128 + the signal that ended it) once it
    // ended; nothing when it did not end in time.
    std::optional<int> exitStatus(std::chrono::seconds timeout = std::chrono::seconds(10));
    // After the command ended: whether the terminal's mode is what it was before the command.
    bool terminalModeKept() const;
    // The process the shell started for the command; 0 when there is none (yet).
    pid_t commandProcess() const;

  private:
    std::string tmux(std::vector<std::string> args) const;
    std::string noted(const char* name) const;

    std::filesystem::path folder_;
    std::string socket_;
};

// The line of screen that holds text; empty when none does.
std::string lineWith(const std::string& screen, const std::string& text);

} // namespace stats::test
