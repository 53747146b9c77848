#pragma once

#include "scoring/contest_log.h"
#include "scoring/own_station.h"
#include "services/settings_file.h"

namespace stats {

// The engine's part of a contest start: empties the log, loads the own section and the edition of
// the rules, decides from the own prefix whether the own station is Belgian (an empty prefix
// leaves that as it was) and starts the error log.
void resetContest(ContestLog& log, SettingsFile& settings, OwnStation& station,
                  const char* ownPrefix);

// The settings key "Start" at the end of a contest start: "1" after a Cabrillo header step, then
// alternating from the value stored.
void markContestStart(SettingsFile& settings, int cabrilloFlag);

} // namespace stats
