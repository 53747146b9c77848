#pragma once

#include "cabrillo/cabrillo_log.h"
#include "scoring/own_station.h"
#include "services/application.h"
#include "services/settings_file.h"

#include <string_view>

namespace stats {

// Lets the operator confirm or edit the Cabrillo header in its dialog, remembers the header in
// the settings file and in log, and sets the station's CW flag from the mode stored last.
// Returns 1 when OK closed the dialog, else 0.
int EditHeader(CabrilloLogData& log, OwnStation& station, SettingsFile& settings, CTestApp& app,
               std::string_view callsign);

} // namespace stats
