/*
 * Drives a loaded plug-in through a fixed script and writes everything it reports to results.txt.
 * Handlers installed first record each dialog's controls and each message into a Transcript, and
 * fill dialogs with fixed answers. The script then queries the sets and the exchange functions. It
 * runs a Belgian and a foreign contest, each after SetupSet0, first with the published rules
 * unticked and then ticked. Each contest resets, adds QSOs, checks calls and fetches the result.
 * err.txt and the Cabrillo file are copied aside after chosen runs.
 */
#include "tests/windows/contest_script.h"
#include "resources/dialog_controls.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace stats::wintest {
namespace {

// Contest start in COleDateTime days. qsoCall adds minute/1440, so minute 30 falls 30/1440 =
// 0.0208 of a day later.
constexpr double kContestStart = 45361.25; // 2024-03-10 06:00

// One logged contact as passed to AddData0 and RemoveData0. The strings are literals that outlive
// every call.
struct Qso {
    const char* call;
    int minute; // after the contest start; -1 null time, -2 invalid time
    unsigned frequencyHz;
    const char* mode;
    const char* exchangeSent;
    const char* exchangeReceived;
    const char* prefix;
    const char* band;
};

// One CheckCall0 query. band and secondBand fill two separate arguments of the call.
struct CallCheck {
    const char* call;
    const char* exchange;
    const char* prefix;
    const char* band;
    const char* secondBand;
};

// What the host saw, in call order; and whether the setup dialog ticks the published rules.
struct Transcript {
    std::string text;
    // Read by confirmDialog whenever the setup dialog appears. runContestScript sets it before the
    // second pair of runs.
    bool publishedRules = false;

    void line(const std::string& entry) { text += entry + "\n"; }
};

// Confirms every dialog after recording its values; the header gets a two-line soapbox and a
// name with a code-page character, the setup a mode, a section and the edition of the rules.
int confirmDialog(void* context, StatsDialog* dialog) {
    // context is the Transcript registered with SetDialogHandler.
    auto& transcript = *static_cast<Transcript*>(context);
    transcript.line("dialog " + std::to_string(dialog->templateId) + " [" + dialog->caption + "]");
    for (int i = 0; i < dialog->controlCount; ++i) {
        const int id = dialog->controlIds[i];
        // Each control's text is recorded before anything is set, so the transcript shows what the
        // plug-in offered.
        transcript.line("  " + std::to_string(id) + "=" + dialog->getText(dialog, id));
    }
    // Any template other than setup gets the header answers.
    if (dialog->templateId == STATS_DIALOG_SETUP) {
        dialog->setText(dialog, STATS_SETUP_MODE, "CW");
        dialog->setText(dialog, STATS_SETUP_SECTION, "ACC");
        dialog->setText(dialog, STATS_SETUP_PUBLISHED_RULES, transcript.publishedRules ? "1" : "0");
    } else {
        dialog->setText(dialog, STATS_HEADER_NAME,
                        "Jan Peeters \xE9"); // e acute in the host's code page
        // The CR LF puts both lines of the soapbox into one text.
        dialog->setText(dialog, STATS_HEADER_SOAPBOX, "First line\r\nSecond line");
        dialog->setText(dialog, STATS_HEADER_EMAIL, "on4xyz@example.org");
        dialog->setText(dialog, STATS_HEADER_LOCATION, "ACC");
    }
    // Always 1, so no run cancels a dialog.
    return 1;
}

void recordMessage(void* context, const char* text, const char* caption) {
    static_cast<Transcript*>(context)->line(std::string("message [") + caption + "] " + text);
}

int reset(const PluginExports& p, int cabrillo, const char* ownCall, const char* ownPrefix) {
    // Only the Cabrillo flag, the own call and its prefix vary. Every other argument is empty,
    // null or zero.
    return p.ResetStats0("", cabrillo, ownCall, nullptr, nullptr, "", "", "", "", "", "", "", "",
                         "", ownPrefix, 0, 0, 0, 0.0, 0.0, "", "", "");
}

int qsoCall(decltype(&::AddData0) function, const char* ownCall, const Qso& q) {
    // Minutes become a fraction of a day: minute 12 gives 45361.25 + 12/1440 = 45361.2583, with
    // second member 0.
    COleDateTime time{kContestStart + q.minute / 1440.0, 0};
    if (q.minute == -1) {
        // For -1 and -2 the date is zero and only the second member differs: 2 for the null time
        // and 1 for the invalid one.
        time = COleDateTime{0.0, 2};
    } else if (q.minute == -2) {
        time = COleDateTime{0.0, 1};
    }
    // AddData0 and RemoveData0 share this type, so one argument list serves both. Both signal
    // reports are the literal 599.
    return function(ownCall, q.call, &time, nullptr, nullptr, nullptr, 0, q.frequencyHz, q.mode,
                    "599", "599", q.exchangeSent, q.exchangeReceived, "", "", "", "", "", "", "",
                    "", "", q.prefix, 0, 0, 0, 0.0, 0.0, "", "", "", q.band, "");
}

std::string describe(const Qso& q) {
    return std::string(q.call) + " " + q.band + " " + q.mode + " [" + q.exchangeSent + "|" +
           q.exchangeReceived + "]";
}

void addAll(const PluginExports& p, Transcript& t, const char* ownCall,
            const std::vector<Qso>& qsos) {
    // Each answer is logged beside its QSO, so the transcript shows how the plug-in took every
    // contact.
    for (const Qso& q : qsos) {
        t.line("AddData0 " + describe(q) + " -> " +
               std::to_string(qsoCall(p.AddData0, ownCall, q)));
    }
}

void checkAll(const PluginExports& p, Transcript& t, const std::vector<CallCheck>& checks) {
    for (const CallCheck& c : checks) {
        // Pre-filled so the transcript shows whether CheckCall0 wrote into the buffer.
        char buffer[50] = "untouched";
        const int answer = p.CheckCall0(c.call, 0, 0, "CW", "", "", "", "", "", "", "", "",
                                        c.exchange, c.prefix, 0, 0, 0, 0.0, 0.0, "", "", "", "", "",
                                        c.band, c.secondBand, buffer, nullptr);
        t.line(std::string("CheckCall0 ") + c.call + " " + c.band + "/" + c.secondBand + " -> " +
               std::to_string(answer) + " [" + buffer + "]");
    }
}

void result(const PluginExports& p, Transcript& t) {
    int cabrilloDone = 0;
    // The returned text is copied into a std::string at once, before any later call into the
    // plug-in.
    const std::string text = p.GetResult0(&cabrilloDone);
    t.line("GetResult0 -> " + std::to_string(cabrilloDone) + "\n" + text + "\n--");
}

void belgianContest(const PluginExports& p, Transcript& t) {
    const char* own = "ON4XYZ/P";
    // The Belgian run passes 1 for the Cabrillo flag; the foreign run passes 0.
    t.line("ResetStats0 -> " + std::to_string(reset(p, 1, own, "ON")));
    // Ordinary contacts mixed with cases to probe: ON4AAA twice on 80m, RTTY and FM, an empty
    // received exchange, padded lowercase text, the null and invalid times, and an empty prefix.
    addAll(p, t, own,
           {
               {"ON4AAA", 0, 3'550'000, "CW", "001 ACC", "001 LGE", "ON", "80m"},
               {"DL1ABC", 3, 3'551'500, "CW", "002 ACC", "015", "DL", "80m"},
               {"ON4AAA", 5, 3'552'000, "CW", "003 ACC", "004 LGE", "ON", "80m"},
               {"ON4BBB", 7, 7'010'000, "CW", "004 ACC", "010 ANT", "ON", "40m"},
               {"F5XYZ", 8, 3'560'000, "RTTY", "004 ACC", "020", "F", "80m"},
               {"G4ABC", 9, 3'561'000, "CW", "004 ACC", "", "G", "80m"},
               {"ON4CCC", 12, 144'300'000, "FM", "004 ACC", "7 xyz", "ON", "2m"},
               {"PA3ABC", 20, 50'150'000, "SSB", "005 ACC", "033", "PA", "6m"},
               {"ON4DDD", 25, 3'700'000, "SSB", "006 ACC", " 12  lge ", "ON", "80m"},
               {"OK1AAA", -1, 3'555'000, "CW", "007 ACC", "044", "OK", "80m"},
               {"ON4EEE", -2, 3'556'000, "CW", "008 ACC", "009 ACC", "ON", "80m"},
               {"ON4UB", 30, 3'557'000, "CW", "009 ACC", "011 UBA", "ON", "80m"},
               {"ON4ABC", 31, 3'558'000, "CW", "010 ACC", "012 UBA", "ON", "80m"},
               {"EA1AAA", 32, 3'559'000, "CW", "011 ACC", "013", "", "80m"},
           });
    // Checks a worked station and unworked ones, a band written in capitals, and DL1ABC both on an
    // unworked band and with a second band that differs from the first.
    checkAll(p, t,
             {
                 {"ON4AAA", "", "ON", "80m", "80m"},
                 {"ON4FFF", "", "ON", "80m", "80M"},
                 {"SP9ZZZ", "", "SP", "80m", "80m"},
                 {"DL1ABC", "", "DL", "6m", "6m"},
                 {"DL1ABC", "", "DL", "80m", "6m"},
             });
    // The first QSO exactly as added, then the same QSO with another mode, so the transcript holds
    // both removal answers.
    const Qso removed{"ON4AAA", 0, 3'550'000, "CW", "001 ACC", "001 LGE", "ON", "80m"};
    const Qso badMode{"ON4AAA", 0, 3'550'000, "RTTY", "001 ACC", "001 LGE", "ON", "80m"};
    t.line("RemoveData0 " + describe(removed) + " -> " +
           std::to_string(qsoCall(p.RemoveData0, own, removed)));
    t.line("RemoveData0 " + describe(badMode) + " -> " +
           std::to_string(qsoCall(p.RemoveData0, own, badMode)));
    // The result is taken after the removals.
    result(p, t);
}

void foreignContest(const PluginExports& p, Transcript& t) {
    const char* own = "DL1ABC";
    t.line("ResetStats0 -> " + std::to_string(reset(p, 0, own, "DL")));
    // The received exchanges vary: no space, lowercase, a bare number, and one station on a second
    // band and mode.
    addAll(p, t, own,
           {
               {"ON4AAA", 0, 3'550'000, "SSB", "001", "001 LGE", "ON", "80m"},
               {"ON4BBB", 2, 3'551'000, "SSB", "002", "002acc", "ON", "80m"},
               {"ON4CCC", 4, 3'552'000, "SSB", "003", "003 LGE", "ON", "80m"},
               {"ON4CCC", 6, 50'200'000, "FM", "004", "003 LGE", "ON", "6m"},
               {"PA3ABC", 8, 3'553'000, "SSB", "005", "012", "PA", "80m"},
               {"ON4DDD", 9, 3'554'000, "SSB", "006", "5", "ON", "80m"},
               {"ON4ABC", 10, 3'555'000, "SSB", "007", "8 UBA", "ON", "80m"},
           });
    checkAll(p, t,
             {
                 {"PA3ABC", "", "PA", "80m", "80m"},
                 {"ON4AAA", "001 LGE", "ON", "80m", "80m"},
                 {"ON4ZZZ", "LGE", "ON", "6m", "6m"},
                 {"ON4ZZZ", "WTO", "ON", "6m", "6m"},
                 {"ON4XYL", "UBA", "ON", "80m", "80m"},
             });
    // Called twice to record whether a second GetResult0 gives the same answer.
    result(p, t);
    result(p, t);
}

// A settings file from earlier runs, its section and keys spelled otherwise than the plug-in
// spells them: every write keeps the file's spelling, as WritePrivateProfileStringA does.
void seedSettings() {
    // Relative to the working directory, as are err.txt, the Cabrillo file and results.txt. trunc
    // replaces any file left by an earlier run.
    std::ofstream out("Plugins/UBA_Spring.ini", std::ios::binary | std::ios::trunc);
    out << "[settings]\r\nmode=CW\r\nPROVINCE=LGE\r\nname=Jan\r\n";
}

} // namespace

void runContestScript(const PluginExports& p) {
    // Seeded before any plug-in call, so the first read finds the differently spelt section and
    // keys.
    seedSettings();
    Transcript t;
    // Both handlers share one Transcript, so dialogs and messages interleave in call order.
    p.SetDialogHandler(&confirmDialog, &t);
    p.SetMessageHandler(&recordMessage, &t);
    t.line("GetNumberOfSets -> " + std::to_string(p.GetNumberOfSets()));
    t.line(std::string("GetSetName(0) -> [") + p.GetSetName(0) + "]");
    t.line(std::string("GetSetName(1) -> [") + p.GetSetName(1) + "]");
    t.line("GetExchgCount0 -> " + std::to_string(p.GetExchgCount0("", "", "")));
    t.line("IsValidExchg0 -> " + std::to_string(p.IsValidExchg0("", "", "", "", 0, 0, 0)));
    // Both contests by the classic rules, then again by the published rules of 2024.
    const auto keep = [](const char* file, const char* copy) {
        // overwrite_existing replaces copies from a previous run of the script.
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    };
    // Called before each contest, so a setup dialog is answered with the publishedRules value in
    // force at that moment.
    p.SetupSet0();
    belgianContest(p, t);
    keep("err.txt", "err-belgian.txt");
    keep("ON4XYZ_P.cbr", "ON4XYZ_P-classic.cbr");
    p.SetupSet0();
    foreignContest(p, t);
    keep("err.txt", "err-foreign.txt");
    // Only setup dialogs answered after this point tick the published rules.
    t.publishedRules = true;
    p.SetupSet0();
    belgianContest(p, t);
    keep("err.txt", "err-belgian-2024.txt");
    p.SetupSet0();
    foreignContest(p, t);
    // Handlers are cleared before t goes out of scope, so the plug-in keeps no pointer to it.
    p.SetDialogHandler(nullptr, nullptr);
    p.SetMessageHandler(nullptr, nullptr);
    // The transcript is written once, after the whole script has run.
    std::ofstream out("results.txt", std::ios::binary | std::ios::trunc);
    out << t.text;
}

} // namespace stats::wintest
