// A full-screen dialog inside a host that has signal handlers of its own: the plug-in runs in a
// child process under a pseudo-terminal that can address the cursor.
#include "tests/support/contest_fixture.h"
#include "tests/support/pty_session.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace stats::test {
namespace {

class ScreenSignalsTest : public ContestTest {};

volatile std::sig_atomic_t hostInterrupts = 0;

void countInterrupt(int) {
    hostInterrupts = hostInterrupts + 1;
}

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGTSTP, SIGWINCH};

std::array<void (*)(int), kSignals.size()> dispositions() {
    std::array<void (*)(int), kSignals.size()> handlers{};
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction action {};
        sigaction(kSignals[i], nullptr, &action);
        handlers[i] = action.sa_handler;
    }
    return handlers;
}

TEST_F(ScreenSignalsTest, TheHostKeepsItsHandlersAndGetsTheInterruptThatClosedTheDialog) {
    setSetting("Mode", "SSB");
    const std::string before = settingsBytes();
    const struct {
        const char* name;
        const char* keys;
        int interrupts;
    } closings[] = {{"Escape", "\x1b", 0}, {"Ctrl-C", "\x03", 1}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        PtySession session(
            [this, &closing] {
                struct sigaction host {};
                host.sa_handler = countInterrupt;
                sigaction(SIGINT, &host, nullptr);
                signal(SIGTSTP, SIG_IGN);
                const auto handlers = dispositions();
                plugin().SetupSet0();
                // Every disposition as the host left it, none of ncurses' own; the host's handler
                // ran once for Ctrl-C, after the terminal was put back.
                return dispositions() == handlers && hostInterrupts == closing.interrupts ? 0 : 1;
            },
            "xterm-256color");
        ASSERT_TRUE(session.waitFor("Input mode (CW or SSB)")) << session.screen();
        session.type("x"); // a change that must not be kept
        session.type(closing.keys);
        EXPECT_EQ(session.exitCode(), 0) << session.screen();
        EXPECT_EQ(session.screen().find("Enter keeps a value"), std::string::npos); // no line form
        EXPECT_EQ(settingsBytes(), before);
    }
}

bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

// A signal whose default action ends the process ends it during a dialog too, but only once the
// terminal is back as it was: out of the alternate screen, in the mode the shell had.
TEST_F(ScreenSignalsTest, ASignalThatEndsTheProcessLeavesTheTerminalAsItWas) {
    const auto runDialog = [this] {
        for (const int number : {SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2}) {
            signal(number, SIG_DFL);
        }
        plugin().SetupSet0();
        return 0;
    };
    PtySession closed(runDialog, "xterm-256color");
    ASSERT_TRUE(closed.waitFor("Input mode (CW or SSB)")) << closed.screen();
    closed.type("\x1b");
    ASSERT_EQ(closed.exitCode(), 0);
    const termios shellMode = closed.terminalMode();

    for (const int number : {SIGQUIT, SIGHUP, SIGUSR1, SIGUSR2}) {
        SCOPED_TRACE(strsignal(number));
        PtySession session(runDialog, "xterm-256color");
        ASSERT_TRUE(session.waitFor("Input mode (CW or SSB)")) << session.screen();
        session.signal(number);
        EXPECT_EQ(session.exitCode(), -1);
        EXPECT_EQ(session.endingSignal(), number);
        const std::string& screen = session.screen();
        EXPECT_GT(screen.rfind("\x1b[?1049l"), screen.rfind("\x1b[?1049h"))
            << "still in the alternate screen";
        EXPECT_TRUE(sameMode(session.terminalMode(), shellMode));
    }
}

} // namespace
} // namespace stats::test
