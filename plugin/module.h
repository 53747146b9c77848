#pragma once

#include "cabrillo/cabrillo_log.h"
#include "plugin/application.h"
#include "plugin/settings_file.h"
#include "scoring/contest_log.h"

#include <cstdint>
#include <string>

namespace stats {

// Everything the plug-in remembers between export calls, created at load with these initial
// values and destroyed at unload. Only the exports know it: each hands the engine's operations
// the parts they work on. The contest log also keeps the bands worked.
struct Module {
    CTestApp App;
    CabrilloLogData CabrilloLog;
    SettingsFile Settings;
    ContestLog QsoLog;
    std::string OwnSection;
    std::string OwnMode;
    int MultiplierOption = 0;
    std::string ResultText;
    int BelgianStation = 0;
    int CabrilloOutput = 0;
    std::int32_t ClaimedScore = 0;
    int CwMode = 0;
};

// The module's one instance, used by the exported functions.
Module& module();

} // namespace stats
