// The dialogs as full screens, used the way an operator uses them: ubaspring runs in a tmux
// window, the test presses keys and reads the screen, then checks the settings file and the
// Cabrillo file.
#include "tests/support/contest_fixture.h"
#include "tests/support/pty_session.h"
#include "tests/support/tmux_session.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace stats::test {
namespace {

const std::string kUbaspring = UBASPRING_PATH;
const std::string kSampleLog = std::string(UBASPRING_EXAMPLES_DIR) + "/dl2hbx-80m-cw.adi";
constexpr auto npos = std::string::npos;

std::string quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != npos;
}

// Waits until the dialog is drawn whole: the key help on the screen's last line comes last.
bool waitForDialog(TmuxSession& session, const std::string& text) {
    return session.waitFor([&](const std::string& screen) {
        return contains(screen, text) && contains(screen, "Esc: cancel");
    });
}

class FullScreenDialogTest : public ContestTest {
  protected:
    // ubaspring with args on an xterm, in the test's folder, with LANG set to language (none
    // when empty, as for a service account: the dialog then shows UTF-8 all the same).
    std::string ubaspring(const std::string& args, const std::string& language = "") const {
        return "env -u LC_ALL -u LC_CTYPE " + (language.empty() ? "-u LANG" : "LANG=" + language) +
               " TERM=xterm-256color " + quoted(kUbaspring) + " " + args + " --dir " +
               quoted(folder().string());
    }

    std::unique_ptr<TmuxSession> scoreWithCabrillo(int columns, int lines) const {
        return std::make_unique<TmuxSession>(
            ubaspring("score " + quoted(kSampleLog) + " --cabrillo", "C.UTF-8"), folder(), columns,
            lines);
    }

    std::unique_ptr<TmuxSession> setup() const {
        return std::make_unique<TmuxSession>(ubaspring("setup"), folder(), 80, 24);
    }

    std::string cabrilloFile() const { return readBytes(folder() / "DL2HBX.cbr"); }
};

TEST_F(FullScreenDialogTest, HeaderIsLaidOutLikeTheWindowAndEditedWithTheKeysPeopleUse) {
    const auto session = scoreWithCabrillo(80, 30);
    ASSERT_TRUE(waitForDialog(*session, "CATEGORY-TRANSMITTER")) << session->screen();
    const std::string first = session->screen();
    EXPECT_TRUE(contains(first, " UBA Spring Contest ")) << first;
    const std::string callsign = lineWith(first, "CALLSIGN");
    EXPECT_LT(callsign.find("DL2HBX"), callsign.find("CLAIMED")) << first;
    const std::string operatorLine = lineWith(first, "CATEGORY-OPERATOR");
    EXPECT_LT(operatorLine.find("SINGLE-OP"), operatorLine.find("LOCATION  DX")) << first;
    EXPECT_TRUE(contains(lineWith(first, "CATEGORY-ASSISTED"), "NON-ASSISTED")) << first;
    EXPECT_TRUE(contains(lineWith(first, "[ OK ]"), "[ CANCEL ]")) << first;
    EXPECT_LT(first.find("SOAPBOX"), first.find("E-MAIL"));
    EXPECT_LT(first.find("E-MAIL"), first.find("[ OK ]"));

    // A list opens on Enter and on F4; typing finds an item; a sorted list is alphabetical.
    session->press({"Tab", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(session->waitFor("CHECKLOG")) << session->screen();
    session->press({"Down", "Enter"});
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "CATEGORY-OPERATOR"), "MULTI-ONE") &&
               !contains(screen, "CHECKLOG");
    })) << session->screen();
    session->press({"Tab", "F4"});
    ASSERT_TRUE(session->waitFor("--/--")) << session->screen();
    session->type("lg");
    session->press({"Enter"});
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "LOCATION"), "LGE") && !contains(screen, "--/--");
    })) << session->screen();
    // Down skips the disabled CATEGORY-ASSISTED on its way to CATEGORY-MODE.
    session->press({"Down", "Down", "End", "BSpace", "BSpace"});
    session->type("SSB");
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "CATEGORY-MODE"), "SSB");
    })) << session->screen();
    session->press({"Down", "F4", "Home", "Enter"});
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "CATEGORY-OVERLAY"), "12-HOURS") &&
               !contains(screen, "24-HOURS");
    })) << session->screen();

    // Editing inside a value: Backspace, Home, Right, Delete, End, Left.
    session->press({"Down", "Down"});
    session->type("Jaan Peterss");
    session->press({"BSpace", "Home", "Right", "DC", "End", "Left", "Left", "Left", "Left"});
    session->type("e");
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "NAME"), "Jan Peeters");
    })) << session->screen();

    // Enter starts a new line in the soapbox.
    session->press({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"});
    session->type("Thanks for the QSOs!");
    session->press({"Enter"});
    session->type("73 de Jan");
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "SOAPBOX"), "Thanks for the QSOs!") &&
               contains(screen, "73 de Jan");
    })) << session->screen();

    session->press({"Tab", "Tab", "Enter"}); // E-MAIL, then OK
    ASSERT_EQ(session->exitStatus(), 0) << session->screen();
    EXPECT_TRUE(session->terminalModeKept());

    EXPECT_EQ(setting("Name"), "Jan Peeters");
    EXPECT_EQ(setting("Category"), "MULTI-ONE");
    EXPECT_EQ(setting("Category_Overlay"), "12-HOURS");
    EXPECT_EQ(setting("Operators"), "DL2HBX");
    EXPECT_EQ(setting("SoapBox"), "Thanks for the QSOs!<CR><LF>73 de Jan");
    const std::string file = cabrilloFile();
    for (const char* line : {"\r\nCATEGORY-OPERATOR: MULTI-ONE 80M HIGH\r\n",
                             "\r\nNAME: Jan Peeters\r\n", "\r\nLOCATION: LGE\r\n",
                             "\r\nSOAPBOX: Thanks for the QSOs!\r\nSOAPBOX: 73 de Jan\r\nQSO: "}) {
        EXPECT_TRUE(contains(file, line)) << line << " in\n" << file;
    }
}

TEST_F(FullScreenDialogTest, SetupShowsItsVisibleControlsAndStoresWhatWasTyped) {
    setSetting("Multiplier", "1");
    setSetting("Province", "ACC");
    setSetting("Mode", "SSB");
    const auto session = setup();
    ASSERT_TRUE(waitForDialog(*session, "[ \xD0\x9E\xD0\x9A ]")) << session->screen(); // Cyrillic
    const std::string first = session->screen();
    EXPECT_TRUE(contains(first, " Setup UBA Spring Contestt ")) << first;
    const std::string mode = lineWith(first, "Input mode (CW or SSB)");
    EXPECT_LT(mode.find("SSB"), mode.find("Input mode")) << first;
    const std::string section = lineWith(first, "Input your UBA section");
    EXPECT_LT(section.find("ACC"), section.find("Input your")) << first;
    EXPECT_LT(first.find("Input your UBA section"), first.find("Only forBelgian station"));
    EXPECT_FALSE(contains(first, "Multiplier")) << first;
    // The box of the published rules on a line of its own, between the section and the button.
    const std::string box = lineWith(first, "Score by the published rules (2024)");
    EXPECT_TRUE(contains(box, "[ ]")) << first;
    EXPECT_LT(first.find("Only forBelgian station"), first.find("[ ] Score by"));
    EXPECT_LT(first.find("[ ] Score by"), first.find("[ \xD0\x9E\xD0\x9A ]"));

    session->press({"End", "BSpace", "BSpace", "BSpace"});
    session->type("CW");
    session->press({"Down", "Home", "DC", "DC", "DC"});
    session->type("LGE");
    session->press({"Tab", "Space"});
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "Input mode"), "CW") &&
               contains(lineWith(screen, "Input your"), "LGE") &&
               contains(lineWith(screen, "published rules"), "[x]");
    })) << session->screen();
    session->press({"Tab", "Enter"}); // the tab order comes round to the button
    ASSERT_EQ(session->exitStatus(), 0) << session->screen();
    EXPECT_TRUE(session->terminalModeKept());

    EXPECT_EQ(setting("Multiplier"), "1");
    EXPECT_EQ(setting("Province"), "LGE");
    EXPECT_EQ(setting("Mode"), "CW");
    EXPECT_EQ(setting("Rules"), "2024");
}

TEST_F(FullScreenDialogTest, EscapeAndCancelCloseWithoutOk) {
    const struct {
        const char* name;
        bool header;
        std::initializer_list<std::string> keys;
    } closings[] = {{"Escape in the setup dialog", false, {"Escape"}},
                    {"Escape in the header", true, {"Escape"}},
                    {"CANCEL in the header", true, {"BTab", "Enter"}}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        setSetting("Mode", "SSB");
        const std::string before = settingsBytes();
        // Tall enough to keep the lines after the dialog in sight below the run's summary.
        const auto session = closing.header ? scoreWithCabrillo(80, 60) : setup();
        ASSERT_TRUE(waitForDialog(*session, closing.header ? "CONTEST" : "Input mode"))
            << session->screen();
        session->press({"End"});
        session->type("x"); // a change that must not be kept
        ASSERT_TRUE(session->waitFor(closing.header ? "UBA-SPRINGx" : "SSBx")) << session->screen();
        session->press(closing.keys);
        EXPECT_TRUE(session->waitFor("Closed without OK.")) << session->screen();
        EXPECT_TRUE(session->terminalModeKept());
        if (closing.header) {
            // No Cabrillo file goes out, one line says so, and the run did not do all it was
            // asked: exit status 1.
            EXPECT_TRUE(session->waitFor("the Cabrillo header was closed without OK: no "
                                         "Cabrillo file")) // the line goes on past 80 columns
                << session->screen();
            EXPECT_EQ(session->exitStatus(), 1) << session->screen();
            EXPECT_EQ(setting("Contest"), std::nullopt);
            EXPECT_EQ(setting("Operators"), std::nullopt);
            EXPECT_FALSE(std::filesystem::exists(folder() / "DL2HBX.cbr"));
        } else {
            EXPECT_EQ(session->exitStatus(), 0) << session->screen();
            EXPECT_EQ(settingsBytes(), before);
        }
    }
}

TEST_F(FullScreenDialogTest, OnASmallTerminalTheFormScrollsAndAResizeRedrawsIt) {
    const auto session = scoreWithCabrillo(60, 20);
    ASSERT_TRUE(waitForDialog(*session, "CONTEST")) << session->screen();
    EXPECT_FALSE(contains(session->screen(), "E-MAIL")) << session->screen();

    session->press({"BTab", "BTab", "BTab"}); // CANCEL, OK, E-MAIL
    session->type("on4xyz@example.be");
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "E-MAIL"), "on4xyz@example.be") &&
               !contains(screen, "CONTEST");
    })) << session->screen();

    // LOCATION lies beyond the 60th column: the view moves right to show it with its label.
    session->press({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(lineWith(screen, "LOCATION"), "DX") && !contains(screen, "CATEGORY-OP");
    })) << session->screen();

    session->resize(80, 30);
    ASSERT_TRUE(session->waitFor([](const std::string& screen) {
        return contains(screen, "CONTEST") && contains(screen, "CATEGORY-OPERATOR") &&
               contains(lineWith(screen, "E-MAIL"), "on4xyz@example.be");
    })) << session->screen();
    session->press({"F10"});
    ASSERT_EQ(session->exitStatus(), 0) << session->screen();
    EXPECT_TRUE(session->terminalModeKept());
    EXPECT_EQ(setting("Email"), "on4xyz@example.be");
}

TEST_F(FullScreenDialogTest, InterruptAndTerminationPutTheTerminalBackAndEndTheProcess) {
    setSetting("Mode", "SSB");
    const std::string before = settingsBytes();
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TmuxSession session("echo before the dialog; " + ubaspring("setup"), folder(), 80, 24);
        ASSERT_TRUE(waitForDialog(session, "Input mode")) << session.screen();
        session.press({"End"});
        session.type("x");
        ASSERT_TRUE(session.waitFor("SSBx")) << session.screen();
        pid_t dialog = 0;
        for (int tries = 0; tries < 100 && (dialog = session.commandProcess()) == 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_NE(dialog, 0);
        ASSERT_EQ(kill(dialog, signal), 0);

        EXPECT_EQ(session.exitStatus(), 128 + signal) << session.screen();
        EXPECT_TRUE(session.terminalModeKept());
        // Back on the terminal's own screen, which the full screen had covered.
        EXPECT_TRUE(session.waitFor([](const std::string& screen) {
            return contains(screen, "before the dialog") && !contains(screen, "Input mode");
        })) << session.screen();
        EXPECT_EQ(settingsBytes(), before);
    }
}

class ScreenKeysTest : public ContestTest {};

// A byte that starts no character (from a terminal set to another encoding) is dropped alone; the
// keys typed after it all arrive. The keys come in one write, as a terminal sends a paste.
TEST_F(ScreenKeysTest, AByteThatStartsNoCharacterIsDroppedAloneNotWithTheKeysAfterIt) {
    PtySession session(
        [this] {
            plugin().SetupSet0();
            return 0;
        },
        "xterm-256color");
    ASSERT_TRUE(session.waitFor("Input mode (CW or SSB)")) << session.screen();
    // 0xFF starts nothing, 0x80 only continues a character, 0xC3 before "L" is cut short; the
    // rules check box is passed over to the button.
    session.type("\xff"
                 "C\x80W\t\xc3LGE\t\t\r");
    ASSERT_EQ(session.exitCode(), 0) << session.screen();
    EXPECT_EQ(setting("Mode"), "CW");
    EXPECT_EQ(setting("Province"), "LGE");
}

} // namespace
} // namespace stats::test
