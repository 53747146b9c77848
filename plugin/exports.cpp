// The plug-in's exported boundary: plain C functions with the host's argument lists. Each one
// turns its arguments into the engine's terms (a null text reads as the empty text) and hands
// the engine's operations the parts of the module's state they work on.
#include "plugin/exports.h"

#include "cabrillo/cabrillo_header.h"
#include "cabrillo/cabrillo_output.h"
#include "facts/contest_rules.h"
#include "plugin/module.h"
#include "reports/result_summary.h"
#include "scoring/call_check.h"
#include "scoring/intake.h"
#include "scoring/removal.h"
#include "scoring/reset.h"
#include "setup/setup_dialog.h"

namespace {

// A null pointer from the host becomes the empty view; any other pointer is viewed up to its
// terminator, so the result must not outlive the host's call.
std::string_view text(const char* value) {
    return value == nullptr ? std::string_view() : value;
}

// Builds the QSO fields that AddData0 and RemoveData0 both pass, so adding and removing see the
// same views of the same arguments. The time pointer is handed on unchanged, null included.
stats::QsoArguments qsoArguments(const char* ownCall, const char* call, COleDateTime* time,
                                 unsigned frequencyHz, const char* mode, const char* rstSent,
                                 const char* rstReceived, const char* exchangeSent,
                                 const char* exchangeReceived, const char* dxccPrefix,
                                 const char* band) {
    return {text(ownCall),     text(call),         time,
            frequencyHz,       text(mode),         text(rstSent),
            text(rstReceived), text(exchangeSent), text(exchangeReceived),
            text(dxccPrefix),  text(band)};
}

} // namespace

extern "C" {

// One set of statistics; GetSetName answers only for set 0.
STATS_EXPORT int GetNumberOfSets() {
    return 1;
}

STATS_EXPORT const char* GetSetName(int set) {
    static constexpr char kName[] = "UBA Spring Contest (C)";
    // Fails the build if the exported name and the contest name in the rules ever differ.
    static_assert(stats::rules::kContestName == kName);
    // Any other set number, negative ones included, gets the empty text.
    return set == 0 ? kName : "";
}

STATS_EXPORT int GetExchgCount0(const char*, const char*, const char*) {
    // The count is 1 whatever the arguments.
    return 1;
}

STATS_EXPORT int IsValidExchg0(const char*, const char*, const char*, const char*, int, int, int) {
    // Every exchange is accepted here, whatever the arguments.
    return 1;
}

STATS_EXPORT int ResetStats0(const char*, int cabrillo, const char* ownCall, COleDateTime*,
                             COleDateTime*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char* ownPrefix, int, int, int, double, double, const char*,
                             const char*, const char*) {
    stats::Module& m = stats::module();
    // The reset comes first; only then are the Cabrillo flag and the header set up for the new
    // contest.
    stats::resetContest(m.QsoLog, m.settings, m.station, ownPrefix);
    // Kept in the station so that GetResult0 later knows whether to write the Cabrillo output.
    m.station.CabrilloOutput = cabrillo;
    if (cabrillo != 0) {
        // The header dialog runs only when the host asks for Cabrillo output; a null own call
        // reaches it as the empty text.
        stats::EditHeader(m.CabrilloLog, m.station, m.settings, m.app, text(ownCall));
    }
    // Runs after the header step and also receives the Cabrillo flag; the export reports success
    // with 1 on every path.
    stats::markContestStart(m.settings, cabrillo);
    return 1;
}

STATS_EXPORT int AddData0(const char* ownCall, const char* call, COleDateTime* time, COleDateTime*,
                          COleDateTime*, COleDateTime*, unsigned, unsigned frequencyHz,
                          const char* mode, const char* rstSent, const char* rstReceived,
                          const char* exchangeSent, const char* exchangeReceived, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char* dxccPrefix, int, int,
                          int, double, double, const char*, const char*, const char*,
                          const char* band, const char*) {
    stats::Module& m = stats::module();
    // The engine's result goes back to the host unchanged. Intake also receives the settings and
    // the station, which removal does not.
    return stats::addQso(m.QsoLog, m.settings, m.station,
                         qsoArguments(ownCall, call, time, frequencyHz, mode, rstSent, rstReceived,
                                      exchangeSent, exchangeReceived, dxccPrefix, band));
}

STATS_EXPORT int RemoveData0(const char* ownCall, const char* call, COleDateTime* time,
                             COleDateTime*, COleDateTime*, COleDateTime*, unsigned,
                             unsigned frequencyHz, const char* mode, const char* rstSent,
                             const char* rstReceived, const char* exchangeSent,
                             const char* exchangeReceived, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char* dxccPrefix, int, int, int, double, double,
                             const char*, const char*, const char*, const char* band, const char*) {
    // Removal works on the log alone; the settings and the station are left as they are.
    return stats::removeQso(stats::module().QsoLog,
                            qsoArguments(ownCall, call, time, frequencyHz, mode, rstSent,
                                         rstReceived, exchangeSent, exchangeReceived, dxccPrefix,
                                         band));
}

STATS_EXPORT int CheckCall0(const char* call, unsigned, unsigned, const char*, const char*,
                            const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, const char* exchange, const char* dxccPrefix,
                            int, int, int, double, double, const char*, const char*, const char*,
                            const char*, const char*, const char* band, const char* secondBand,
                            char* clearBuffer, char*) {
    // A const view of the module: checking a call reads the log and the station and changes
    // neither.
    const stats::Module& m = stats::module();
    return static_cast<int>(
        stats::checkCall(m.QsoLog, m.station,
                         {text(call), text(exchange), dxccPrefix, band, secondBand, clearBuffer}));
}

STATS_EXPORT const char* GetResult0(int* cabrilloDone) {
    stats::Module& m = stats::module();
    // The score must be built before the Cabrillo output, which writes the score just computed.
    // Every call rebuilds ResultText and stores the claimed score in the settings again.
    m.ClaimedScore = stats::buildResult(m.QsoLog, m.station, m.settings, m.ResultText);
    if (m.station.CabrilloOutput != 0) {
        stats::writeCabrilloOutput(m.QsoLog, m.CabrilloLog, m.station, m.ClaimedScore, m.settings,
                                   m.app);
        // Tells the host that the Cabrillo output ran.
        if (cabrilloDone != nullptr) {
            *cabrilloDone = -1;
        }
    }
    // Points into the module's ResultText, so it stays valid only until the next GetResult0
    // rebuilds that text.
    return m.ResultText.c_str();
}

STATS_EXPORT void SetupSet0() {
    stats::Module& m = stats::module();
    // The setup dialog works on the station, the settings and the application services.
    stats::runSetup(m.station, m.settings, m.app);
}

STATS_EXPORT void SetDialogHandler(StatsDialogHandler handler, void* context) {
    // The handler and its context are stored in the application services, which own them from here
    // on.
    stats::module().app.setDialogHandler(handler, context);
}

STATS_EXPORT void SetMessageHandler(StatsMessageHandler handler, void* context) {
    stats::module().app.setMessageHandler(handler, context);
}

} // extern "C"

#if defined(__ELF__)
// The host may also look a function up by its C++ name: the Itanium mangling of the function
// behind each export, with the same address as the plain name.
#define STATS_DECORATED_ALIAS(decorated, plain)                                                    \
    __asm__(".globl " decorated "\n.type " decorated ", @function\n.set " decorated ", " plain)

STATS_DECORATED_ALIAS("_Z15GetNumberOfSetsv", "GetNumberOfSets");
STATS_DECORATED_ALIAS("_Z10GetSetNamei", "GetSetName");
// In Itanium mangling, 19 is the length of "StatsGetExchgCount0", PKc is const char*, and S0_
// repeats that type for each later parameter.
STATS_DECORATED_ALIAS("_Z19StatsGetExchgCount0PKcS0_S0_", "GetExchgCount0");
STATS_DECORATED_ALIAS("_Z18StatsIsValidExchg0PKcS0_S0_S0_iii", "IsValidExchg0");
// P12COleDateTime is COleDateTime*, repeated as S2_; j is unsigned, i is int and d is double.
STATS_DECORATED_ALIAS("_Z11ResetStats0PKciS0_P12COleDateTimeS2_S0_S0_S0_S0_S0_S0_S0_S0_S0_S0_"
                      "iiiddS0_S0_S0_",
                      "ResetStats0");
STATS_DECORATED_ALIAS("_Z8AddData0PKcS0_P12COleDateTimeS2_S2_S2_jjS0_S0_S0_S0_S0_S0_S0_S0_S0_"
                      "S0_S0_S0_S0_S0_S0_iiiddS0_S0_S0_S0_S0_",
                      "AddData0");
STATS_DECORATED_ALIAS("_Z11RemoveData0PKcS0_P12COleDateTimeS2_S2_S2_jjS0_S0_S0_S0_S0_S0_S0_S0_"
                      "S0_S0_S0_S0_S0_S0_S0_iiiddS0_S0_S0_S0_S0_",
                      "RemoveData0");
// PcS1_ is two char* parameters: the clear buffer and the unused last one.
STATS_DECORATED_ALIAS("_Z14CheckCallFunc0PKcjjS0_S0_S0_S0_S0_S0_S0_S0_S0_S0_S0_iiiddS0_S0_S0_"
                      "S0_S0_S0_S0_PcS1_",
                      "CheckCall0");
STATS_DECORATED_ALIAS("_Z10GetResult0Pi", "GetResult0");
STATS_DECORATED_ALIAS("_Z9SetupSet0v", "SetupSet0");
#endif
