// The Cabrillo header dialog as a host sees it, and what it remembers in the settings file.
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"
#include "tests/support/header_controls.h"
#include "tests/support/scripted_dialog.h"

#include "platform/ini_text.h"

#include <sstream>

namespace stats::test {
namespace {

// Fixture that installs a scripted dialog and a message log on the plug-in after the base setup.
// Each test can then see every dialog opened and every message shown.
class HeaderDialogTest : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        dialog.install(plugin());
        messages.install(plugin());
    }

    // The keys of the settings file in the order they first appeared, but for those the contest
    // start writes itself.
    std::vector<std::string> headerKeys() const {
        std::vector<std::string> keys;
        std::istringstream lines(settingsBytes());
        for (std::string line; std::getline(lines, line);) {
            const std::string key = line.substr(0, line.find('='));
            // The '=' check is needed because substr with npos would take the whole line. Section
            // headers and other lines without '=' are dropped that way.
            if (line.find('=') != std::string::npos && key != "BELGIUM" && key != "Start") {
                keys.push_back(key);
            }
        }
        return keys;
    }

    ScriptedDialog dialog;
    MessageLog messages;
};

// With nothing stored, the callsign passed to reset fills both the callsign and the operators
// fields, and the claimed score is empty.
TEST_F(HeaderDialogTest, OpensWithDefaultsAndTheCallsignWhenNothingIsStored) {
    reset("DL", 1, "DL1ABC");
    // Exactly one dialog opens for each contest start.
    ASSERT_EQ(dialog.opened.size(), 1U);
    const OpenedDialog& seen = dialog.last();
    EXPECT_EQ(seen.templateId, STATS_DIALOG_CABRILLO_HEADER);
    // The caption is compared exactly, trailing space included.
    EXPECT_EQ(seen.caption, "UBA Spring Contest ");
    EXPECT_EQ(seen.controlIds, kHeaderControlsInTemplateOrder);
    EXPECT_EQ(seen.values,
              (std::map<int, std::string>{{STATS_HEADER_CONTEST, "UBA-SPRING"},
                                          {STATS_HEADER_CALLSIGN, "DL1ABC"},
                                          {STATS_HEADER_CLAIMED, ""},
                                          {STATS_HEADER_CATEGORY_OPERATOR, "SINGLE-OP"},
                                          {STATS_HEADER_LOCATION, "DX"},
                                          {STATS_HEADER_CATEGORY_BAND, "80M"},
                                          {STATS_HEADER_CATEGORY_ASSISTED, "NON-ASSISTED"},
                                          {STATS_HEADER_CATEGORY_MODE, "SSB"},
                                          {STATS_HEADER_CATEGORY_OVERLAY, "NONE"},
                                          {STATS_HEADER_CATEGORY_POWER, "HIGH"},
                                          {STATS_HEADER_CATEGORY_STATION, "FIXED"},
                                          {STATS_HEADER_CATEGORY_TRANSMITTER, "ONE"},
                                          {STATS_HEADER_NAME, ""},
                                          {STATS_HEADER_ADDRESS, ""},
                                          {STATS_HEADER_ADDRESS_CITY, ""},
                                          {STATS_HEADER_ADDRESS_STATE_PROVINCE, ""},
                                          {STATS_HEADER_ADDRESS_POSTALCODE, ""},
                                          {STATS_HEADER_ADDRESS_COUNTRY, ""},
                                          {STATS_HEADER_OPERATORS, "DL1ABC"},
                                          {STATS_HEADER_CLUB, ""},
                                          {STATS_HEADER_SOAPBOX, ""},
                                          {STATS_HEADER_EMAIL, ""}}));
}

// A host handler installed in place of the script gets the dialog object. Unknown ids and null
// text are refused with null or 0, while a known control takes the text.
TEST_F(HeaderDialogTest, HandlerReachesOnlyTheDialogsControls) {
    struct Probe {
        const char* unknownText = "unset";
        int unknownSet = -1;
        int nullSet = -1;
        int knownSet = -1;
    } probe;
    plugin().SetDialogHandler(
        [](void* context, StatsDialog* d) {
            auto& p = *static_cast<Probe*>(context);
            p.unknownText = d->getText(d, 9999);
            p.unknownSet = d->setText(d, 9999, "x");
            p.nullSet = d->setText(d, STATS_HEADER_NAME, nullptr);
            p.knownSet = d->setText(d, STATS_HEADER_NAME, "Jan");
            // Returning 1 confirms the dialog, so the name set above is saved.
            return 1;
        },
        &probe);
    reset("DL", 1, "DL1ABC");
    EXPECT_EQ(probe.unknownText, nullptr);
    EXPECT_EQ(probe.unknownSet, 0);
    EXPECT_EQ(probe.nullSet, 0);
    EXPECT_EQ(probe.knownSet, 1);
    EXPECT_EQ(setting("Name"), "Jan");
}

// Every field is typed. The stored keys follow the file's order, and only some fields come back at
// the next start.
TEST_F(HeaderDialogTest, OkStoresTheHeaderInItsOrderAndTheNextRunShowsItAgain) {
    dialog.typed = {{STATS_HEADER_CALLSIGN, "DL1ABC/P"},
                    {STATS_HEADER_CLAIMED, "999"},
                    {STATS_HEADER_CATEGORY_OPERATOR, "MULTI-ONE"},
                    {STATS_HEADER_LOCATION, "LGE"},
                    {STATS_HEADER_CATEGORY_BAND, "ALL BANDS"},
                    {STATS_HEADER_CATEGORY_MODE, "CW"},
                    {STATS_HEADER_CATEGORY_OVERLAY, "ON3"},
                    {STATS_HEADER_CATEGORY_POWER, "QRP"},
                    {STATS_HEADER_NAME, "Hans"},
                    {STATS_HEADER_ADDRESS, "Street 1"},
                    {STATS_HEADER_ADDRESS_CITY, "Bonn"},
                    {STATS_HEADER_ADDRESS_STATE_PROVINCE, "NRW"},
                    {STATS_HEADER_ADDRESS_POSTALCODE, "53111"},
                    {STATS_HEADER_ADDRESS_COUNTRY, "Germany"},
                    {STATS_HEADER_OPERATORS, "DL1ABC DL2XYZ"},
                    {STATS_HEADER_CLUB, "DARC"},
                    {STATS_HEADER_SOAPBOX, "One\r\nTwo"},
                    {STATS_HEADER_EMAIL, "a@b.c"},
                    {STATS_HEADER_CONTEST, "MY-TEST"}};
    // Confirming the dialog writes the header keys; the claimed score is typed but never stored.
    reset("DL", 1, "DL1ABC");

    // The typed claimed score is not kept anywhere.
    EXPECT_EQ(headerKeys(), (std::vector<std::string>{
                                "Operators", "Name", "Address", "Address_City", "Address_St_Prov",
                                "Address_PostalCode", "Address_Country", "Category",
                                "Category_Overlay", "Contest", "Email", "Club", "SoapBox"}));
    // The soapbox's CR LF is stored as the literal markers, so the value stays on one line of the
    // file.
    const std::pair<const char*, const char*> stored[] = {
        {"Operators", "DL1ABC DL2XYZ"}, {"Name", "Hans"},           {"Address", "Street 1"},
        {"Address_City", "Bonn"},       {"Address_St_Prov", "NRW"}, {"Address_PostalCode", "53111"},
        {"Address_Country", "Germany"}, {"Category", "MULTI-ONE"},  {"Category_Overlay", "ON3"},
        {"Contest", "MY-TEST"},         {"Email", "a@b.c"},         {"Club", "DARC"},
        {"SoapBox", "One<CR><LF>Two"}};
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(setting(key), value) << key;
    }

    // Claimed is written here by hand, since the dialog never stores it, to show that the next
    // start loads it.
    setSetting("Claimed", "216");
    dialog.typed.clear();
    reset("DL", 1, "DL1ABC");
    // Remembered: the address block, the soapbox with its line break and the last claimed score;
    // the categories start from their defaults again.
    const std::map<int, std::string>& shown = dialog.last().values;
    EXPECT_EQ(shown.at(STATS_HEADER_CALLSIGN), "DL1ABC");
    EXPECT_EQ(shown.at(STATS_HEADER_CLAIMED), "216");
    EXPECT_EQ(shown.at(STATS_HEADER_OPERATORS), "DL1ABC DL2XYZ");
    EXPECT_EQ(shown.at(STATS_HEADER_CLUB), "DARC");
    // The stored markers come back as a real CR LF.
    EXPECT_EQ(shown.at(STATS_HEADER_SOAPBOX), "One\r\nTwo");
    for (const auto& [id, value] : {std::pair{STATS_HEADER_CONTEST, "UBA-SPRING"},
                                    {STATS_HEADER_CATEGORY_OPERATOR, "SINGLE-OP"},
                                    {STATS_HEADER_LOCATION, "DX"},
                                    {STATS_HEADER_CATEGORY_BAND, "80M"},
                                    {STATS_HEADER_CATEGORY_OVERLAY, "NONE"},
                                    {STATS_HEADER_CATEGORY_POWER, "HIGH"}}) {
        EXPECT_EQ(shown.at(id), value) << id;
    }
}

// Cancel leaves the stored name unchanged and adds no other header key.
TEST_F(HeaderDialogTest, CancelWritesNothingOfTheHeader) {
    setSetting("Name", "Jan");
    dialog.confirm = false;
    dialog.typed = {{STATS_HEADER_NAME, "Piet"}, {STATS_HEADER_SOAPBOX, "new"}};
    reset("DL", 1, "DL1ABC");
    // Only the key written before reset is present.
    EXPECT_EQ(headerKeys(), std::vector<std::string>{"Name"});
    EXPECT_EQ(setting("Name"), "Jan");
}

// A marker typed as text splits the soapbox into separate SOAPBOX lines of the file.
TEST_F(HeaderDialogTest, SoapboxMarkersTypedAsTextBecomeLineBreaks) {
    dialog.typed = {{STATS_HEADER_SOAPBOX, "one<CR>two"}};
    reset("DL", 1, "DL1ABC");
    // Writes the Cabrillo file, so the soapbox lines can be checked in it.
    result();
    EXPECT_NE(readBytes(folder() / "DL1ABC.cbr").find("SOAPBOX: one\r\nSOAPBOX: two\r\n"),
              std::string::npos);

    dialog.typed.clear();
    reset("DL", 1, "DL1ABC");
    // Stored as typed, the lone <CR> marker is shown at the next start as a bare CR, not as CR LF.
    EXPECT_EQ(dialog.last().values.at(STATS_HEADER_SOAPBOX), "one\rtwo");
}

TEST_F(HeaderDialogTest, LongStoredValuesAreReadWhole) {
    // A 150-character name and a soapbox over 150 characters are longer than a short fixed read
    // would take.
    const std::string name(150, 'n');
    const std::string soapbox = std::string(120, 's') + "<CR><LF>" + std::string(30, 't');
    setSetting("Name", name);
    setSetting("SoapBox", soapbox);
    reset("DL", 1, "DL1ABC");
    EXPECT_EQ(dialog.last().values.at(STATS_HEADER_NAME), name);
    EXPECT_EQ(dialog.last().values.at(STATS_HEADER_SOAPBOX),
              std::string(120, 's') + "\r\n" + std::string(30, 't'));
    // Loading does not rewrite the stored soapbox; it keeps its markers.
    EXPECT_EQ(setting("SoapBox"), soapbox);
    result();
    // The soapbox's loaded line break splits the file's output into two SOAPBOX lines.
    EXPECT_NE(
        readBytes(folder() / "DL1ABC.cbr")
            .find("SOAPBOX: " + std::string(120, 's') + "\r\nSOAPBOX: " + std::string(30, 't')),
        std::string::npos);
}

TEST_F(HeaderDialogTest, CwModeFollowsTheStoredModeAtEveryContestStart) {
    const std::pair<const char*, const char*> runs[] = {
        {"CW", "CW"}, {"SSB", "SSB"}, {"CW", "CW"}, {"cw", "SSB"}, {"", "SSB"}};
    for (const auto& [storedMode, categoryMode] : runs) {
        SCOPED_TRACE(storedMode);
        setSetting("Mode", storedMode);
        reset("DL", 1, "DL1ABC");
        EXPECT_EQ(dialog.last().values.at(STATS_HEADER_CATEGORY_MODE), categoryMode);
        // The QSO is always logged as SSB, so the report width checked below can only follow the
        // category mode.
        ASSERT_EQ(add({.mode = "SSB"}), 1);
        result();
        const bool cw = std::string(categoryMode) == "CW";
        // CW reports are 599, others 59 padded with a space to the same width.
        EXPECT_NE(readBytes(folder() / "DL1ABC.cbr").find(cw ? " 599 001 " : " 59  001 "),
                  std::string::npos);
    }
}

} // namespace
} // namespace stats::test
