// Contest start through ResetStats0: the log emptied, the own station's country, the error log
// started, the Start marker, the Cabrillo header step.
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

namespace stats::test {
namespace {

// belgianVariant looks for the heading "UBA Contest Contest" in the result text; the tests check
// it together with the BELGIUM setting whenever the own country should have changed.
class Reset : public ContestTest {
  protected:
    bool belgianVariant() { return result().find("UBA Contest Contest") != std::string::npos; }
};

TEST_F(Reset, EmptiesTheLogTheBandsAndTheErrorLog) {
    reset();
    Qso qso;
    add(qso);
    add(qso);
    qso.band = "40m";
    add(qso);
    // Of the three QSOs, two are identical and one is on 40m. The second reset must drop all of
    // them, leave no band row such as 80m, zero the Total row and restart the error log with only
    // its header line.
    EXPECT_EQ(reset(), 1);
    EXPECT_EQ(errorLog(), "UBA Spring TEST UBN file \r\n");
    const std::string text = result();
    EXPECT_EQ(text.find("80m"), std::string::npos);
    EXPECT_NE(text.find("Total\t 0\t 0\t    0\r\n"), std::string::npos);
}

TEST_F(Reset, OwnPrefixDecidesTheCountryAndIsRemembered) {
    reset("ON");
    EXPECT_TRUE(belgianVariant());
    EXPECT_EQ(setting("BELGIUM"), "1");
    // Prefixes that say nothing about the country keep what is known.
    for (const char* unclear : {"", static_cast<const char*>(nullptr)}) {
        // Both an empty prefix and a null one must leave Belgium as set by the reset("ON") above.
        reset(unclear);
        EXPECT_TRUE(belgianVariant());
        EXPECT_EQ(setting("BELGIUM"), "1");
    }
    // Another country makes the station foreign again.
    for (const char* other : {"DL", "on", "ONX"}) {
        // Each case starts from a Belgian station, so the test sees the flip to foreign. The cases
        // "on" and "ONX" show that only an exact, case-sensitive "ON" counts.
        reset("ON");
        reset(other);
        EXPECT_FALSE(belgianVariant()) << other;
        EXPECT_EQ(setting("BELGIUM"), "0") << other;
    }
}

// With no Cabrillo output asked for, each reset flips Start between "1" and "0".
TEST_F(Reset, StartMarkerAlternatesWithoutCabrilloOutput) {
    reset();
    EXPECT_EQ(setting("Start"), "1");
    reset();
    EXPECT_EQ(setting("Start"), "0");
    reset();
    EXPECT_EQ(setting("Start"), "1");
}

TEST_F(Reset, CabrilloOutputRunsTheHeaderDialogAndLeavesStartAtZero) {
    for (const int answer : {1, 0}) {
        int shown = 0;
        // The handler is a captureless lambda taken as a function pointer, so its state reaches it
        // through the void* context.
        struct Context {
            int answer;
            int* shown;
        } context{answer, &shown};
        // Any dialog other than the header adds 100, so shown == 1 proves exactly one dialog was
        // shown, and that it was the header.
        plugin().SetDialogHandler(
            [](void* c, StatsDialog* dialog) {
                auto* ctx = static_cast<Context*>(c);
                *ctx->shown += dialog->templateId == STATS_DIALOG_CABRILLO_HEADER ? 1 : 100;
                return ctx->answer;
            },
            &context);
        // Start is set to "0" first, so a flip would show up as "1". Both OK (1) and cancel (0)
        // must leave it at "0".
        setSetting("Start", "0");
        EXPECT_EQ(reset("DL", 5), 1);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(setting("Start"), "0");
    }
}

// The QSO line keeps LGE, the Province read at reset, even though ACC is stored before result()
// writes the Cabrillo file.
TEST_F(Reset, OwnSectionComesFromTheSettingsAtEveryStart) {
    setSetting("Province", "LGE");
    reset("ON", 1);
    // Discards any message the plug-in shows, so nothing waits on a message box.
    plugin().SetMessageHandler([](void*, const char*, const char*) {}, nullptr);
    add({});
    setSetting("Province", "ACC");
    result();
    const std::string cabrillo = readBytes("DL1ABC.cbr");
    EXPECT_NE(cabrillo.find(" 001 LGE "), std::string::npos) << cabrillo;
}

TEST_F(Reset, WithoutThePluginsFolderTheContestStillRuns) {
    std::filesystem::remove_all("Plugins");
    EXPECT_EQ(reset("ON"), 1);
    EXPECT_TRUE(belgianVariant());
    EXPECT_EQ(add({}), 1);
    // The contest runs without the folder and must not create it again.
    EXPECT_FALSE(std::filesystem::exists("Plugins"));
}

} // namespace
} // namespace stats::test
