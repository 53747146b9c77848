#pragma once

#include "cabrillo/cabrillo_log.h"
#include "scoring/contest_log.h"
#include "scoring/own_station.h"
#include "services/application.h"
#include "services/settings_file.h"

#include <cstdint>
#include <string>

namespace stats {

// Everything the plug-in remembers between export calls, created at load with these initial
// values and destroyed at unload (the members in reverse order). Only the exports know it: each
// hands the engine's operations the parts they work on. The contest log also keeps the bands
// worked; the own station holds the station's flags and values (BelgianStation, CabrilloOutput,
// OwnSection, OwnMode, MultiplierOption, CwMode).
struct Module {
    CTestApp app;
    CabrilloLogData CabrilloLog;
    SettingsFile settings;
    ContestLog QsoLog;
    OwnStation station;
    std::string ResultText;
    std::int32_t ClaimedScore = 0;
};

// The module's one instance, used by the exported functions.
Module& module();

} // namespace stats
