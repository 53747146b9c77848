// A full-screen dialog inside a host that has signal handlers of its own: the plug-in runs in a
// child process under a pseudo-terminal that can address the cursor.
#include "tests/support/pty_session.h"
#include "tests/support/contest_fixture.h"

#include <array>
#include <csignal>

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

} // namespace
} // namespace stats::test
