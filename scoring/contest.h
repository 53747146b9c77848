#pragma once

#include "platform/date_time.h"
#include "plugin/settings_file.h"
#include "scoring/contest_log.h"

#include <string>
#include <string_view>

// The contest engine's operations, one per export that drives it. Each takes the state it works
// on as arguments: the log, the settings file, the own station's flags.
namespace stats {

// One QSO as the host describes it to AddData0 and RemoveData0 (null texts read as empty).
struct QsoArguments {
    std::string_view ownCall;          // 1
    std::string_view call;             // 2
    const COleDateTime* time;          // 3, may be null
    unsigned frequencyHz = 0;          // 8
    std::string_view mode;             // 9
    std::string_view rstSent;          // 10
    std::string_view rstReceived;      // 11
    std::string_view exchangeSent;     // 12
    std::string_view exchangeReceived; // 13
    std::string_view dxccPrefix;       // 23
    std::string_view band;             // 32
};

// The station the operator is about to work, as the host describes it to CheckCall0.
struct CallCheckArguments {
    std::string_view call;     // 1
    std::string_view exchange; // 13
    const char* dxccPrefix;    // 14, null has a meaning of its own
    const char* band;          // 25, null skips the band agreement test
    const char* secondBand;    // 26
    char* clearBuffer;         // 27, 50 bytes or null
};

// The engine's part of a contest start: empties the log, loads the own section, decides from the
// own prefix whether the own station is Belgian (an empty prefix leaves that as it was) and
// starts the error log.
void resetContest(ContestLog& log, SettingsFile& settings, std::string& ownSection,
                  int& belgianStation, const char* ownPrefix);

// The settings key "Start" at the end of a contest start: "1" after a Cabrillo header step, then
// alternating from the value stored.
void markContestStart(SettingsFile& settings, int cabrilloFlag);

// Stores one QSO (1) or rejects it (0), writing every finding to the error log and the QSO's
// mode to the settings.
int addQso(ContestLog& log, SettingsFile& settings, int belgianStation, std::string_view ownSection,
           const QsoArguments& qso);

// Withdraws one deleted QSO: 0 when refused, 1 otherwise.
int removeQso(ContestLog& log, const QsoArguments& qso);

// 0 duplicate, 1 no new multiplier, 2 new multiplier, 4 not valid here.
int checkCall(const ContestLog& log, int belgianStation, const CallCheckArguments& station);

} // namespace stats
