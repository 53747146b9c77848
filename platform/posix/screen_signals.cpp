/*
 * Lets a full-screen dialog survive signals without leaving the terminal broken. The constructor
 * installs one handler for eight signals and publishes its State through openDialog; arm later
 * supplies the bytes and terminal mode that undo the screen, and until then the handler restores
 * nothing. SIGWINCH and a stop-and-continue only set flags, which the dialog reads with takeResize
 * and takeResume. Any other handled signal restores the terminal and the previous dispositions,
 * then re-raises itself. Each handled signal also writes a byte to a pipe, so a loop waiting on
 * wakeDescriptor wakes and must call drain.
 */
#include "platform/posix/screen_signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace stats::platform {

// State sits behind a unique_ptr, so the address published to the handler stays fixed for the
// object's life.
struct ScreenSignals::State {
    struct Handled {
        int number;
        // Answered only while the process leaves it to its default action (ending the process):
        // a host's own handler for it is left alone.
        bool onlyWhenDefault = false;
        bool installed = false;
        struct sigaction previous {};
    };

    // The terminal descriptor is only written to here and never closed; the wake ends stay -1 when
    // pipe2 fails.
    int terminal = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::string leave;
    termios shellMode{};
    // Atomic so that the handler uses leave and shellMode only once arm has filled them both in.
    std::atomic<bool> armed{false};
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t resumed = 0;
    volatile std::sig_atomic_t interrupted = 0;
    // SIGINT, SIGTERM, SIGTSTP and SIGWINCH are taken over unless ignored (SIGWINCH even then);
    // the last four are taken over only while at their default action.
    std::array<Handled, 8> handled{{{SIGINT},
                                    {SIGTERM},
                                    {SIGTSTP},
                                    {SIGWINCH},
                                    {SIGQUIT, true},
                                    {SIGHUP, true},
                                    {SIGUSR1, true},
                                    {SIGUSR2, true}}};
    // Its mask blocks all eight signals while the handler runs, so one signal cannot cut into
    // another's restoring of the terminal.
    struct sigaction ours {};
};

namespace {

using State = ScreenSignals::State;

// A signal handler gets no pointer of its own: this is how it finds the open dialog. It is set
// only while a dialog is open.
std::atomic<State*> openDialog{nullptr};

void writeAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A handler cannot wait, so a zero or failed write ends the attempt.
        if (written <= 0) {
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void leaveScreen(const State& state) {
    if (state.armed.load()) {
        writeAll(state.terminal, state.leave.data(), state.leave.size());
        ::tcsetattr(state.terminal, TCSADRAIN, &state.shellMode);
    }
}

void restorePrevious(State& state) {
    for (State::Handled& signal : state.handled) {
        if (signal.installed) {
            ::sigaction(signal.number, &signal.previous, nullptr);
        }
    }
}

// SIGTSTP is blocked inside the handler, so it is unblocked just for the raise and blocked again
// before ours is reinstalled.
void suspend(State& state) {
    leaveScreen(state);
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, nullptr);
    sigset_t suspension;
    sigemptyset(&suspension);
    sigaddset(&suspension, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &suspension, nullptr);
    ::raise(SIGTSTP); // the process stops here until it is continued
    ::sigprocmask(SIG_BLOCK, &suspension, nullptr);
    ::sigaction(SIGTSTP, &state.ours, nullptr);
    state.resumed = 1;
}

void onSignal(int number) {
    const int savedErrno = errno;
    State* state = openDialog.load();
    if (state != nullptr) {
        if (number == SIGWINCH) {
            state->resized = 1;
        } else if (number == SIGTSTP) {
            suspend(*state);
        } else {
            leaveScreen(*state);
            restorePrevious(*state);
            state->interrupted = number;
            // Blocked while this handler runs: delivered with the process's own disposition as
            // soon as it returns.
            ::raise(number);
        }
        // The pipe is non-blocking: when it is full, the byte is dropped instead of stalling the
        // handler.
        const char wake = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(state->wakeWrite, &wake, 1);
    }
    errno = savedErrno;
}

bool ignored(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

bool byDefault(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

} // namespace

ScreenSignals::ScreenSignals(int terminal) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.terminal = terminal;
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        state.wakeRead = wake[0];
        state.wakeWrite = wake[1];
    }
    state.ours.sa_handler = onSignal;
    state.ours.sa_flags = SA_RESTART;
    sigemptyset(&state.ours.sa_mask);
    for (const State::Handled& signal : state.handled) {
        sigaddset(&state.ours.sa_mask, signal.number);
    }
    // Published before any handler is installed, so a signal that arrives at once still finds the
    // state.
    openDialog.store(&state);
    for (State::Handled& signal : state.handled) {
        // Skipped when the current action cannot be read, or when the rules above leave the signal
        // to the host.
        if (::sigaction(signal.number, nullptr, &signal.previous) != 0 ||
            (signal.number != SIGWINCH && ignored(signal.previous)) ||
            (signal.onlyWhenDefault && !byDefault(signal.previous))) {
            continue;
        }
        signal.installed = ::sigaction(signal.number, &state.ours, nullptr) == 0;
    }
}

ScreenSignals::~ScreenSignals() {
    // Handlers go back first: with the pointer cleared while ours is still installed, a signal
    // would be swallowed.
    restorePrevious(*state_);
    openDialog.store(nullptr);
    for (const int descriptor : {state_->wakeRead, state_->wakeWrite}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

void ScreenSignals::arm(std::string leaveSequence, const termios& shellMode) {
    // Cleared first, so a signal during the swap never writes a half-replaced sequence.
    state_->armed.store(false);
    state_->leave = std::move(leaveSequence);
    state_->shellMode = shellMode;
    state_->armed.store(true);
}

int ScreenSignals::wakeDescriptor() const {
    return state_->wakeRead;
}

void ScreenSignals::drain() {
    char bytes[64];
    while (state_->wakeRead >= 0 && ::read(state_->wakeRead, bytes, sizeof bytes) > 0) {
    }
}

// Reads and resets in one call, so each resize is reported once.
bool ScreenSignals::takeResize() {
    const bool came = state_->resized != 0;
    state_->resized = 0;
    return came;
}

bool ScreenSignals::takeResume() {
    const bool came = state_->resumed != 0;
    state_->resumed = 0;
    return came;
}

int ScreenSignals::interruption() const {
    return state_->interrupted;
}

} // namespace stats::platform
