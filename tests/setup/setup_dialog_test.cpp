// The setup dialog as a host sees it, and what it stores.
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace stats::test {
namespace {

// Both handlers are installed after the base SetUp, so every SetupSet0 call is answered by the
// script instead of a real dialog, and message boxes are collected in messages.
class SetupDialogTest : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        dialog.install(plugin());
        messages.install(plugin());
    }
    ScriptedDialog dialog;
    MessageLog messages;
};

TEST_F(SetupDialogTest, OkStoresTheTypedValuesInOrderAsTyped) {
    dialog.typed = {
        {STATS_SETUP_MULTIPLIER, "1"}, {STATS_SETUP_MODE, "cw"}, {STATS_SETUP_SECTION, "lge"}};
    plugin().SetupSet0();

    ASSERT_EQ(dialog.opened.size(), 1U);
    const OpenedDialog& seen = dialog.last();
    EXPECT_EQ(seen.templateId, STATS_DIALOG_SETUP);
    EXPECT_EQ(seen.caption, "Setup UBA Spring Contestt");
    EXPECT_EQ(seen.controlIds,
              (std::vector<int>{STATS_SETUP_MULTIPLIER, STATS_SETUP_MODE, STATS_SETUP_SECTION,
                                STATS_SETUP_PUBLISHED_RULES}));
    // On an empty settings file the dialog opens with multiplier and rules at "0" and empty mode
    // and section. OK then stores the typed text unchanged, in the key order Multiplier, Province,
    // Mode, which differs from the control order.
    EXPECT_EQ(seen.values, (std::map<int, std::string>{{STATS_SETUP_MULTIPLIER, "0"},
                                                       {STATS_SETUP_MODE, ""},
                                                       {STATS_SETUP_SECTION, ""},
                                                       {STATS_SETUP_PUBLISHED_RULES, "0"}}));
    // The classic rules left as they were write no key of their own.
    EXPECT_EQ(settingsBytes(), "[Settings]\r\nMultiplier=1\r\nProvince=lge\r\nMode=cw\r\n");
}

// The check box shows the stored edition; OK stores "2024" or "", and only when that changes.
TEST_F(SetupDialogTest, PublishedRulesCheckBoxShowsAndStoresTheEdition) {
    // The table works as follows. {"2023", untouched} shows an unticked box because only "2024"
    // ticks it, then stores "". {none, untouched} writes nothing, since the empty value did not
    // change. A typed "2" counts as unticked.
    const struct {
        const char* stored; // nullptr: no key
        const char* typed;  // nullptr: left as shown
        const char* shown;
        const char* after; // nullptr: no key
    } cases[] = {
        {nullptr, "1", "0", "2024"},      {"2024", nullptr, "1", "2024"},
        {"2024", "0", "1", ""},           {"", "1", "0", "2024"},
        {"", nullptr, "0", ""},           {"2023", nullptr, "0", ""},
        {nullptr, nullptr, "0", nullptr}, {nullptr, "2", "0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " typed " +
                     (c.typed ? c.typed : "(nothing)"));
        // A null stored value means an empty file, so the key is missing altogether.
        writeBytes(settingsPath(), c.stored
                                       ? std::string("[Settings]\r\nRules=") + c.stored + "\r\n"
                                       : std::string());
        dialog.typed.clear();
        if (c.typed != nullptr) {
            dialog.typed[STATS_SETUP_PUBLISHED_RULES] = c.typed;
        }
        plugin().SetupSet0();
        EXPECT_EQ(dialog.last().values.at(STATS_SETUP_PUBLISHED_RULES), c.shown);
        EXPECT_EQ(setting("Rules"), c.after ? std::optional<std::string>(c.after) : std::nullopt);
    }
}

// The box ticked in the middle of a contest rescores the whole log at once, and a foreign
// station's next QSO with another foreign station is told to score nothing.
TEST_F(SetupDialogTest, EditionChosenMidContestReachesTheResultAndTheNextQsoAtOnce) {
    reset("DL", 0, "DL1ABC");
    ASSERT_EQ(add({.call = "PA3ABC", .exchangeReceived = "5", .prefix = "PA"}), 1);
    ASSERT_EQ(add({.call = "ON4AAA", .exchangeReceived = "7 LGE"}), 1);
    // The expected scores fit three points a QSO, with foreign-to-foreign QSOs dropped under the
    // edition. That gives 2×3 = 6 at first, then 1×3 = 3 after ticking, then 3×3 = 9 once the box
    // is cleared with the F5AAA QSO added.
    EXPECT_NE(result().find("Score: 6*1 = 6\r\n"), std::string::npos);

    dialog.typed = {{STATS_SETUP_PUBLISHED_RULES, "1"}};
    plugin().SetupSet0();
    EXPECT_NE(result().find("Score: 3*1 = 3\r\n"), std::string::npos);
    ASSERT_EQ(add({.call = "F5AAA", .exchangeReceived = "9", .prefix = "F"}), 1);
    EXPECT_TRUE(errorLog().ends_with("F5AAA  599  9   NOT A BELGIAN STATION, NO POINTS !!!\r\n"))
        << errorLog();

    dialog.typed = {{STATS_SETUP_PUBLISHED_RULES, "0"}};
    plugin().SetupSet0();
    EXPECT_NE(result().find("Score: 9*1 = 9\r\n"), std::string::npos);
}

TEST_F(SetupDialogTest, OkUntouchedWritesBackWhatWasRead) {
    const struct {
        const char* stored;
        const char* shown;
    } multipliers[] = {{"1", "1"}, {"2abc", "2"}, {"7", "0"}, {"-1", "0"}, {"abc", "0"}, {"", "0"}};
    // A 150-character Province and the Mode must come back unchanged, not shortened.
    setSetting("Province", std::string(150, 'p'));
    setSetting("Mode", "SSB");
    for (const auto& m : multipliers) {
        SCOPED_TRACE(m.stored);
        // The shown multiplier comes from the leading digits: "2abc" gives 2. Values outside the
        // accepted ones, such as 7 and -1, or with no digits give 0. OK untouched then stores that
        // shown value.
        setSetting("Multiplier", m.stored);
        plugin().SetupSet0();
        EXPECT_EQ(dialog.last().values.at(STATS_SETUP_MULTIPLIER), m.shown);
        EXPECT_EQ(setting("Multiplier"), m.shown);
        EXPECT_EQ(setting("Province"), std::string(150, 'p'));
        EXPECT_EQ(setting("Mode"), "SSB");
    }
}

TEST_F(SetupDialogTest, ClosingWithoutOkLeavesTheSettingsFileAlone) {
    setSetting("Multiplier", "9");
    setSetting("Province", "ACC");
    const std::string before = settingsBytes();
    // Closing without OK must leave the file byte for byte as before, whatever was typed.
    dialog.confirm = false;
    dialog.typed = {
        {STATS_SETUP_MULTIPLIER, "1"}, {STATS_SETUP_MODE, "CW"}, {STATS_SETUP_SECTION, "LGE"}};
    plugin().SetupSet0();
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(SetupDialogTest, NewOwnSectionReachesTheNextQsoAtOnce) {
    setSetting("Province", "ACC");
    reset("ON", 1, "ON4XYZ");
    ASSERT_EQ(add({.ownCall = "ON4XYZ"}), 1);
    dialog.typed = {{STATS_SETUP_SECTION, "LGE"}};
    plugin().SetupSet0();
    ASSERT_EQ(add({.ownCall = "ON4XYZ", .call = "ON4BBB", .exchangeSent = "002"}), 1);
    result();
    const std::string file = readBytes(folder() / "ON4XYZ.cbr");
    // The first QSO is written with the section in force when it was added, ACC. The second is
    // written with LGE, set through the dialog in between.
    EXPECT_NE(file.find(" 001 ACC ON4AAA "), std::string::npos) << file;
    EXPECT_NE(file.find(" 002 LGE ON4BBB "), std::string::npos) << file;
}

} // namespace
} // namespace stats::test
