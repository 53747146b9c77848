// The line form as an operator uses it on a terminal that cannot address the cursor: the plug-in
// runs in a child process under a pseudo-terminal with no host handler, the test types into the
// form and reads the screen.
#include "tests/support/contest_fixture.h"
#include "tests/support/pty_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stats::test {
namespace {

// One exchange with the line form: the text to wait for, and the line to send after it, or null to
// send nothing.
struct Step {
    const char* prompt;
    const char* answer;
};

class TerminalFormTest : public ContestTest {
  protected:
    // Answers each prompt once it shows (a null answer only waits for the text); false at the
    // first that does not show.
    static bool follow(PtySession& session, std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            // Steps run strictly in order, which is why a repeated prompt such as "  > " is listed
            // once for each line entered.
            if (!session.waitFor(step.prompt)) {
                ADD_FAILURE() << "no prompt \"" << step.prompt << "\" on the screen:\n"
                              << session.screen();
                return false;
            }
            // An empty string still sends a line, Enter alone, while null sends nothing at all.
            if (step.answer != nullptr) {
                session.enter(step.answer);
            }
        }
        return true;
    }

    // Counts characters, not bytes: a byte of the form 10xxxxxx only continues a UTF-8 character
    // and is skipped, and CR or LF starts a new line. For example "Zo\xC3\xAB" counts 3, since
    // only \xAB is a continuation byte.
    static std::size_t widestLine(const std::string& screen) {
        std::size_t widest = 0;
        std::size_t columns = 0;
        for (char c : screen) {
            if (c == '\n' || c == '\r') {
                columns = 0;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                // The widest count is raised at each counted byte, so a last line with no line
                // break is measured too.
                widest = std::max(widest, ++columns);
            }
        }
        return widest;
    }
};

TEST_F(TerminalFormTest, HeaderFormKeepsChangesAndConfirmsWithOk) {
    PtySession session([this] {
        // The callsign given to reset appears as CALLSIGN's default and names the Cabrillo file
        // checked below.
        reset("DL", 1, "DL1ABC");
        result();
        return 0;
    });
    // Numbers choose list items by their place in the shown list: "2" for CATEGORY-OPERATOR gives
    // MULTI-ONE, "41" for LOCATION gives LGE and "1" for the sorted overlay list gives 12-HOURS. A
    // lone "." clears OPERATORS and ends the soapbox. The 19 asked fields are numbered in the
    // order asked, so "10" reopens NAME; the last step waits for NAME's new value in the summary,
    // then Enter confirms with OK.
    ASSERT_TRUE(follow(session, {{"CONTEST [UBA-SPRING]: ", ""},
                                 {"CALLSIGN [DL1ABC]: ", "ON4XYZ/P"},
                                 {"CLAIMED []: ", ""},
                                 {"CATEGORY-OPERATOR [SINGLE-OP]: ", "2"},
                                 {"LOCATION [DX]: ", "41"},
                                 {"CATEGORY-BAND [80M]: ", "6M"},
                                 {"CATEGORY-MODE [SSB]: ", "CW"},
                                 {"CATEGORY-OVERLAY [NONE]: ", "1"},
                                 {"CATEGORY-POWER [HIGH]: ", "qrp"},
                                 {"NAME []: ", "Jan Peeters"},
                                 {"ADDRESS []: ", "Kerkstraat 1"},
                                 {"ADDRESS-CITY []: ", ""},
                                 {"ADDRESS-STATE-PROVINCE []: ", ""},
                                 {"ADDRESS-POSTALCODE []: ", ""},
                                 {"ADDRESS-COUNTRY []: ", ""},
                                 {"OPERATORS [DL1ABC]: ", "."},
                                 {"CLUB []: ", ""},
                                 {"SOAPBOX now: (empty)", "First line"},
                                 {"  > ", "Second line"},
                                 {"  > ", "."},
                                 {"E-MAIL []: ", ""},
                                 {"Enter = OK, c = CANCEL, 1-19 = change a field: ", "10"},
                                 {"NAME [Jan Peeters]: ", "Jan"},
                                 {"NAME                    Jan\r\n", ""}}));
    // The file is named after the callsign from reset, not after the edited CALLSIGN ON4XYZ/P.
    ASSERT_TRUE(session.waitFor("Output: File produced: DL1ABC.cbr")) << session.screen();
    EXPECT_EQ(session.exitCode(), 0);

    const std::string& screen = session.screen();
    // Sorted lists show alphabetically; fixed controls show their value and are never asked.
    EXPECT_NE(screen.find("    1 12-HOURS  2 24-HOURS  3 6-HOURS   4 ON3\r\n"), std::string::npos);
    EXPECT_NE(screen.find("    CATEGORY-ASSISTED       NON-ASSISTED  (fixed)\r\n"),
              std::string::npos);
    EXPECT_EQ(screen.find("CATEGORY-STATION ["), std::string::npos);
    // Every line the form printed must fit in 80 characters.
    EXPECT_LE(widestLine(screen), 80U) << screen;

    EXPECT_EQ(setting("Name"), "Jan");
    // A "." answer stores an empty value rather than keeping the default DL1ABC.
    EXPECT_EQ(setting("Operators"), "");
    EXPECT_EQ(setting("Category"), "MULTI-ONE");
    EXPECT_EQ(setting("Category_Overlay"), "12-HOURS");
    // The soapbox's lines are stored joined by the literal text <CR><LF> and written to the file
    // as one SOAPBOX line each.
    EXPECT_EQ(setting("SoapBox"), "First line<CR><LF>Second line");
    const std::string file = readBytes(folder() / "DL1ABC.cbr");
    for (const char* line :
         {"\r\nCALLSIGN: ON4XYZ/P\r\n", "\r\nCATEGORY-OPERATOR: MULTI-ONE 6M qrp\r\n",
          "\r\nLOCATION: LGE\r\n", "\r\nADDRESS: Kerkstraat 1\r\n",
          "\r\nSOAPBOX: First line\r\nSOAPBOX: Second line\r\nEND-OF-LOG:"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    }
}

TEST_F(TerminalFormTest, SetupFormHidesTheMultiplierBoxAndStoresWhatWasTyped) {
    setSetting("Multiplier", "1");
    setSetting("Province", "ACC");
    setSetting("Mode", "SSB");
    PtySession session([this] {
        plugin().SetupSet0();
        return 0;
    });
    // The closing prompt repeats the OK button's own text, here in Cyrillic, both in its choice
    // and in the close option.
    const char* closing = "Enter = \xD0\x9E\xD0\x9A, c = close without \xD0\x9E\xD0\x9A, 1-3 = "
                          "change a field: ";
    // With the Multiplier box hidden only three fields are numbered, so "2" reopens the section;
    // "ok" at the closing prompt confirms.
    ASSERT_TRUE(follow(session, {{"Setup UBA Spring Contestt\r\n", nullptr},
                                 {"Input mode (CW or SSB) [SSB]: ", "CW"},
                                 {"Input your UBA section Only forBelgian station [ACC]: ", ""},
                                 {"Score by the published rules (2024) [ ] (y/n): ", "y"},
                                 {closing, "2"},
                                 {"Input your UBA section Only forBelgian station [ACC]: ", "lge"},
                                 {closing, "ok"}}));
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_EQ(session.screen().find("Multiplier"), std::string::npos);
    // The hidden box still keeps the value it had before the dialog.
    EXPECT_EQ(setting("Multiplier"), "1");
    // The section is stored as typed, in lower case.
    EXPECT_EQ(setting("Province"), "lge");
    EXPECT_EQ(setting("Mode"), "CW");
    EXPECT_EQ(setting("Rules"), "2024");
}

TEST_F(TerminalFormTest, CancelEscapeAndEndOfInputCloseWithoutOk) {
    setSetting("Province", "ACC");
    // The settings file's bytes before any closing, compared after each of the three.
    const std::string before = settingsBytes();
    const struct {
        const char* name;
        const char* atFirstPrompt;
        const char* atTheEnd;
    } closings[] = {
        {"cancel", "CW", "c"}, {"escape", "\x1b", nullptr}, {"ctrl-d", nullptr, nullptr}};
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.name);
        PtySession session([this] {
            plugin().SetupSet0();
            return 0;
        });
        ASSERT_TRUE(session.waitFor("Input mode (CW or SSB) []: ")) << session.screen();
        if (closing.atFirstPrompt == nullptr) {
            // Ctrl-D on an empty line is end of input for a terminal in line mode, and it is sent
            // without Enter.
            session.type("\x04");
        } else {
            session.enter(closing.atFirstPrompt);
        }
        // Only the cancel case goes on through the remaining prompts; the other two close at the
        // first.
        if (closing.atTheEnd != nullptr) {
            ASSERT_TRUE(follow(
                session,
                {{"[ACC]: ", ""}, {"(y/n): ", "y"}, {"change a field: ", closing.atTheEnd}}));
        }
        EXPECT_TRUE(session.waitFor("Closed without OK.")) << session.screen();
        EXPECT_EQ(session.exitCode(), 0);
        EXPECT_EQ(settingsBytes(), before);
    }
}

TEST_F(TerminalFormTest, WithoutCursorAddressingKeySequencesAreDroppedAndTheLineFormStays) {
    // A terminal in line mode hands over what cursor keys send as escape sequences inside the
    // line: they are dropped, not read as Escape, which would close the form.
    for (const char* terminalType : {"dumb", static_cast<const char*>(nullptr)}) {
        // A null terminal type runs the child with TERM unset.
        SCOPED_TRACE(terminalType != nullptr ? terminalType : "TERM unset");
        // Both values start empty, so what is stored comes from the typed text alone.
        setSetting("Mode", "");
        setSetting("Province", "");
        PtySession session(
            [this] {
                plugin().SetupSet0();
                return 0;
            },
            terminalType);
        ASSERT_TRUE(
            follow(session, {{"Input mode (CW or SSB) []: ", "CW\x1b[D\x1b[Dx\x1bOH\x1b[1~"},
                             {"Input your UBA section Only forBelgian station []: ", "\x1b[3~lge"},
                             {"(y/n): ", ""},
                             {"change a field: ", ""}}));
        EXPECT_EQ(session.exitCode(), 0);
        EXPECT_EQ(setting("Mode"), "CWx");
        EXPECT_EQ(setting("Province"), "lge");
    }
}

TEST_F(TerminalFormTest, WithoutTerminalDialogsCloseWithoutOkAndMessagesGoToStandardError) {
    int errors[2];
    // The pipe carries the child's standard error back to this process.
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    if (child == 0) {
        // setsid makes the child a session leader without a controlling terminal, so neither
        // dialog can find one.
        setsid(); // no controlling terminal from here on
        dup2(errors[1], STDERR_FILENO);
        // A handler that is taken away again leaves the default in place.
        int calls = 0;
        plugin().SetDialogHandler(
            [](void* count, StatsDialog*) { return ++*static_cast<int*>(count), 1; }, &calls);
        plugin().SetDialogHandler(nullptr, &calls);
        plugin().SetMessageHandler([](void*, const char*, const char*) {}, nullptr);
        plugin().SetMessageHandler(nullptr, nullptr);
        reset("DL", 1, "DL1ABC");
        plugin().SetupSet0();
        result();
        // _exit ends the child without running the test framework's exit handling inherited from
        // the parent.
        _exit(calls);
    }
    // The write end is closed here so the read loop sees end of file once the child exits and
    // closes its copy.
    close(errors[1]);
    std::string written;
    char buffer[256];
    for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) > 0;) {
        written.append(buffer, static_cast<std::size_t>(got));
    }
    close(errors[0]);
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Standard error gets the one output message, ending in a newline, and nothing else.
    EXPECT_EQ(written, "Output: File produced: DL1ABC.cbr\n");
    // No setting was stored, as neither dialog closed with OK.
    EXPECT_EQ(setting("Operators"), std::nullopt);
    EXPECT_EQ(setting("Multiplier"), std::nullopt);
}

} // namespace
} // namespace stats::test
