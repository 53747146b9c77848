// Texts a host or an operator may pass that the plug-in must not trust: line breaks that would
// start keys or sections in the settings file, huge and non-ASCII texts in every argument, and
// callsigns that look like paths or devices.
#include "platform/ini_text.h"
#include "resources/dialog_controls.h"
#include "tests/support/contest_fixture.h"
#include "tests/support/header_controls.h"
#include "tests/support/scripted_dialog.h"

#include <set>
#include <sstream>

namespace stats::test {
namespace {

namespace fs = std::filesystem;

// The three setup controls that a scripted setup dialog fills, each with the same hostile text, in
// the line-break case and in every HostileArguments case.
const std::vector<int> kSetupControls = {STATS_SETUP_MULTIPLIER, STATS_SETUP_MODE,
                                         STATS_SETUP_SECTION};

// Every key the plug-in may write into its [Settings] section; expectOnlyTheSettingsSection
// rejects any other key as one forged by a line break inside a value.
const std::set<std::string> kKeys = {"Province",
                                     "Mode",
                                     "Multiplier",
                                     "BELGIUM",
                                     "Start",
                                     "Claimed",
                                     "Operators",
                                     "Name",
                                     "Address",
                                     "Address_City",
                                     "Address_St_Prov",
                                     "Address_PostalCode",
                                     "Address_Country",
                                     "Email",
                                     "Club",
                                     "SoapBox",
                                     "Category",
                                     "Category_Overlay",
                                     "Contest"};

// The settings file holds its one section and the plug-in's keys, each once, and nothing else.
void expectOnlyTheSettingsSection(const std::string& content) {
    std::istringstream lines(content);
    std::multiset<std::string> keys;
    int sections = 0;
    for (std::string line; std::getline(lines, line);) {
        // getline splits at LF only, so each written line must still end in the CR of its CRLF
        // pair; a line without that CR shows that a bare LF from a value reached the file.
        ASSERT_TRUE(line.ends_with('\r')) << line;
        line.pop_back();
        if (line == "[Settings]") {
            ++sections;
            continue;
        }
        // The key is the text before the first '='; on a line without '=' find gives npos, substr
        // takes the whole line, and the ASSERT below reports it.
        const std::string key = line.substr(0, line.find('='));
        ASSERT_NE(line.find('='), std::string::npos) << line;
        EXPECT_TRUE(kKeys.contains(key)) << "unexpected key " << key;
        keys.insert(key);
    }
    // A second "[Settings]" line counts twice here, while a foreign header such as "[Evil]" has no
    // '=' and has already failed above.
    EXPECT_EQ(sections, 1);
    // A multiset keeps duplicates, so an allowed key that was forged a second time still fails
    // with a count of 2.
    for (const std::string& key : kKeys) {
        EXPECT_LE(keys.count(key), 1u) << key;
    }
}

// Gives every listed control the same text, in the map form that ScriptedDialog::typed is assigned
// from.
std::map<int, std::string> everyControl(const std::vector<int>& ids, const std::string& text) {
    std::map<int, std::string> typed;
    for (const int id : ids) {
        typed[id] = text;
    }
    return typed;
}

// Only the folder's direct entries, no recursion; a set makes the comparisons below independent of
// listing order.
std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class HostileTexts : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        // Installed before each test, so that every message the plug-in shows the operator ends up
        // in messages.texts.
        messages.install(plugin());
    }
    MessageLog messages;
};

TEST_F(HostileTexts, LineBreaksInDialogValuesNeverStartAKeyOrSection) {
    // Tries all three breaks, CR LF, lone CR and lone LF, each placed to forge a section or the
    // Mode, Start and BELGIUM keys.
    const std::string evil = "x\r\n[Evil]\r\nMode=CW\rStart=7\nBELGIUM=1";
    setSetting("Mode", "SSB");
    ScriptedDialog header;
    header.typed = everyControl(kHeaderControlsInTemplateOrder, evil);
    header.install(plugin());
    reset("DL", 1, "DL1ABC");
    ScriptedDialog setup;
    setup.typed = everyControl(kSetupControls, evil);
    setup.install(plugin());
    plugin().SetupSet0();

    const std::string content = settingsBytes();
    expectOnlyTheSettingsSection(content);
    EXPECT_EQ(ini::find(content, "Evil", "Mode"), std::nullopt);
    // Name and Mode come back with each break byte turned into a space, so CR LF gives two spaces;
    // the soapbox keeps its breaks as visible <CR> and <LF> tags. Start and BELGIUM still read 0,
    // so none of the forged keys took effect.
    EXPECT_EQ(setting("Name"), "x  [Evil]  Mode=CW Start=7 BELGIUM=1");
    EXPECT_EQ(setting("Mode"), "x  [Evil]  Mode=CW Start=7 BELGIUM=1");
    EXPECT_EQ(setting("SoapBox"), "x<CR><LF>[Evil]<CR><LF>Mode=CW<CR>Start=7<LF>BELGIUM=1");
    EXPECT_EQ(setting("Start"), "0");
    EXPECT_EQ(setting("BELGIUM"), "0");
}

TEST_F(HostileTexts, LineBreaksInHeaderFieldsAndQsoTextsNeverForgeACabrilloLine) {
    const std::string evil = "x\r\nCLAIMED-SCORE: 999999\nQSO: forged";
    ScriptedDialog header;
    header.typed = everyControl(kHeaderControlsInTemplateOrder, evil);
    header.typed.erase(
        STATS_HEADER_SOAPBOX); // the soapbox's line breaks are its own lines, by design
    header.install(plugin());
    reset("DL", 1, "DL1ABC");
    Qso qso;
    qso.call = evil;
    qso.exchangeReceived = "1\r\nQSO: forged";
    qso.prefix = "DL";
    ASSERT_EQ(add(qso), 1);
    result();

    // Every line of the file is one of the labelled lines; the forged texts stay inside them.
    std::istringstream lines(readBytes(folder() / "DL1ABC.cbr"));
    // The evil texts sit in every header field, the callsign and the exchange; exactly one
    // CLAIMED-SCORE line and one QSO line mean that none of them started a line of its own.
    int claimedLines = 0;
    int qsoLines = 0;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(line.ends_with('\r')) << line;
        EXPECT_NE(line.find(':'), std::string::npos) << line;
        claimedLines += line.starts_with("CLAIMED-SCORE:") ? 1 : 0;
        qsoLines += line.starts_with("QSO:") ? 1 : 0;
    }
    EXPECT_EQ(claimedLines, 1);
    EXPECT_EQ(qsoLines, 1);
}

struct HostileText {
    const char* name;
    std::string text;
    std::string fileName; // the Cabrillo file it names, or empty when it cannot be created

    // Gives the test output the case's label rather than its text, which for one case is a
    // megabyte long.
    friend void PrintTo(const HostileText& text, std::ostream* out) { *out << text.name; }
};

// Both ends are included: byteRange(0x80, 0xFF) gives 128 bytes, and byteRange(0x01, 0x1F) gives
// 31.
std::string byteRange(int first, int last) {
    std::string bytes;
    for (int b = first; b <= last; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

class HostileArguments : public HostileTexts, public ::testing::WithParamInterface<HostileText> {};

TEST_P(HostileArguments, InEveryTextArgument) {
    const std::string& hostile = GetParam().text;
    const char* t = hostile.c_str();
    ScriptedDialog header; // OK with what the header opened with
    header.install(plugin());

    EXPECT_EQ(plugin().ResetStats0(t, 1, t, nullptr, nullptr, t, t, t, t, t, t, t, t, t, t, 0, 0, 0,
                                   0.0, 0.0, t, t, t),
              1);
    COleDateTime time{42442.5, 0};
    // Stored with every text hostile but the mode and the band; then rejected for its band.
    for (const char* band : {"80m", t}) {
        // band == t compares pointers, so it is true only on the second pass, where the hostile
        // text stands in for the band.
        EXPECT_EQ(plugin().AddData0(t, t, &time, &time, &time, &time, 0, 3550000, "CW", t, t, t, t,
                                    t, t, t, t, t, t, t, t, t, t, 0, 0, 0, 0.0, 0.0, t, t, t, band,
                                    t),
                  band == t ? 0 : 1);
    }
    char buffer[50] = "unchanged";
    EXPECT_EQ(plugin().CheckCall0(t, 0, 0, t, t, t, t, t, t, t, t, t, t, t, 0, 0, 0, 0.0, 0.0, t, t,
                                  t, t, t, "80m", "80m", buffer, buffer),
              0);
    int done = 0;
    const std::string first = plugin().GetResult0(&done);
    // The 80m row counts the one stored QSO; after RemoveData0 with the same hostile texts the row
    // returns to zeros, so the removal found the stored QSO.
    EXPECT_NE(first.find("80m\t 1\t 3\t    0\r\n"), std::string::npos) << first.substr(0, 200);
    EXPECT_EQ(done, -1);
    EXPECT_EQ(plugin().RemoveData0(t, t, &time, &time, &time, &time, 0, 3550000, "CW", t, t, t, t,
                                   t, t, t, t, t, t, t, t, t, t, 0, 0, 0, 0.0, 0.0, t, t, t, "80m",
                                   t),
              1);
    EXPECT_NE(std::string(plugin().GetResult0(&done)).find("80m\t 0\t 0\t    0\r\n"),
              std::string::npos);
    ScriptedDialog setup;
    setup.typed = everyControl(kSetupControls, hostile);
    setup.install(plugin());
    plugin().SetupSet0();

    expectOnlyTheSettingsSection(settingsBytes());
    // One message per GetResult0 call above; only the first is checked, for whether the file named
    // after the hostile callsign could be made.
    ASSERT_EQ(messages.texts.size(), 2u);
    // Besides the Cabrillo file, only these entries may be in the folder, so no stray file named
    // after a hostile text may appear.
    std::set<std::string> expectedFiles = {"Plugins", "Stats.so", "err.txt"};
    if (GetParam().fileName.empty()) {
        EXPECT_TRUE(messages.texts[0].starts_with("File not produced: "));
    } else {
        EXPECT_EQ(messages.texts[0], "File produced: " + GetParam().fileName);
        expectedFiles.insert(GetParam().fileName);
    }
    EXPECT_EQ(filesIn(folder()), expectedFiles);
}

// The control characters 0x01 to 0x1F and 0x7F each become an underscore in the file name, so 31
// underscores, then A, then one more give the third name; high bytes pass through unchanged, and a
// megabyte callsign yields no file at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileArguments,
    ::testing::Values(
        // Too long for a file name: the Cabrillo file cannot be created, and the operator is told.
        HostileText{"MegabyteCallsign", std::string(1 << 20, 'A'), ""},
        HostileText{"HighBytes", byteRange(0x80, 0xFF), byteRange(0x80, 0xFF) + ".cbr"},
        HostileText{"ControlCharacters", byteRange(0x01, 0x1F) + "A\x7F",
                    std::string(31, '_') + "A_.cbr"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileTexts, CabrilloFileNameNeverLeavesTheCurrentFolder) {
    // The contest runs one folder down, so that a file written above it would show.
    const fs::path work = folder() / "work";
    fs::create_directories(work / "Plugins");
    fs::current_path(work);
    ScriptedDialog header;
    header.install(plugin());
    // Separators and colons become underscores while dots stay, so "../x" gives ".._x.cbr"; the
    // names CON and aux gain an underscore after them, so "aux.txt" gives "aux_.txt.cbr".
    const struct {
        const char* callsign;
        const char* fileName;
    } cases[] = {
        {"../x", ".._x.cbr"}, {"..\\x", ".._x.cbr"},          {"C:\\x", "C__x.cbr"},
        {"CON", "CON_.cbr"},  {"a:stream", "a_stream.cbr"},   {"/tmp/x", "_tmp_x.cbr"},
        {"..", "...cbr"},     {"x/../../y", "x_.._.._y.cbr"}, {"aux.txt", "aux_.txt.cbr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callsign);
        // Cleared so that each case compares only its own message.
        messages.texts.clear();
        reset("DL", 1, c.callsign);
        result();
        EXPECT_EQ(messages.texts,
                  std::vector<std::string>{std::string("File produced: ") + c.fileName});
        // The work folder holds only this case's file next to Plugins and err.txt; removing the
        // file afterwards lets the next case start from the same listing.
        EXPECT_EQ(filesIn(work), (std::set<std::string>{c.fileName, "Plugins", "err.txt"}));
        fs::remove(work / c.fileName);
    }
    // The folder above work gained nothing, so no callsign wrote a file outside the current
    // folder.
    EXPECT_EQ(filesIn(folder()), (std::set<std::string>{"Plugins", "Stats.so", "work"}));
}

} // namespace
} // namespace stats::test
