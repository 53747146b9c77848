/*
 * Runs a test body in a child process behind a pseudo-terminal and lets the parent drive it as an
 * operator would. The constructor forks with forkpty; the child sets TERM and exits with the
 * body's result, while the parent keeps the master side in master_. Each read appends the child's
 * output to screen_. waitFor searches only after seen_ and moves it past each match, so successive
 * waits find successive occurrences. exitCode keeps draining output while it polls for the child's
 * end, and the destructor kills and reaps a child that is still running.
 */
#include "tests/support/pty_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stats::test {

PtySession::PtySession(const std::function<int()>& body, const char* terminalType) {
    winsize size{};
    size.ws_row = 50;
    size.ws_col = 80;
    // forkpty returns 0 in the child and the child's pid in the parent; the 50×80 size is set on
    // the terminal before the child runs.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
        if (terminalType != nullptr) {
            setenv("TERM", terminalType, 1);
        } else {
            unsetenv("TERM");
        }
        // _exit ends the child without running exit handlers and static destructors inherited from
        // the test process.
        _exit(body());
    }
}

PtySession::~PtySession() {
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

bool PtySession::readSome(std::chrono::milliseconds wait) {
    pollfd ready{master_, POLLIN, 0};
    // A timeout (0) or an error (-1) both count as nothing read.
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) {
        return false; // the child closed the terminal
    }
    screen_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

bool PtySession::waitFor(std::string_view text, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Searching from seen_ keeps text already matched by an earlier wait from matching again.
        if (const std::size_t at = screen_.find(text, seen_); at != std::string::npos) {
            seen_ = at + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // After the child closes the terminal, readSome returns at once, so the short sleep keeps
        // the loop from spinning until the deadline.
        if (!readSome(std::chrono::milliseconds(100))) {
            usleep(10'000);
        }
    }
}

void PtySession::type(std::string_view keys) {
    while (!keys.empty()) {
        // write may accept only part of the keys, so the rest is written again until none is left
        // or a write fails.
        const ssize_t written = write(master_, keys.data(), keys.size());
        if (written <= 0) {
            return;
        }
        keys.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PtySession::enter(std::string_view line) {
    type(line);
    type("\r");
}

int PtySession::exitCode() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (child_ > 0 && std::chrono::steady_clock::now() < deadline) {
        // Reading keeps the child from blocking on a full terminal.
        if (!readSome(std::chrono::milliseconds(50))) {
            usleep(10'000);
        }
        int status = 0;
        if (waitpid(child_, &status, WNOHANG) == child_) {
            child_ = -1;
            // Output still buffered after the child ended is drained into screen_.
            while (readSome(std::chrono::milliseconds(10))) {
            }
            endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            // A child ended by a signal gives -1 here, and endingSignal_ keeps the signal's
            // number.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    return -1;
}

void PtySession::signal(int number) {
    if (child_ > 0) {
        kill(child_, number);
    }
}

termios PtySession::terminalMode() const {
    termios mode{};
    tcgetattr(master_, &mode);
    return mode;
}

} // namespace stats::test
