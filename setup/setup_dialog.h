#pragma once

#include "scoring/own_station.h"
#include "services/application.h"
#include "services/settings_file.h"

namespace stats {

// The setup dialog: loads the multiplier-window option, the own section, the own mode and the
// edition of the rules from the settings into station and shows them; OK stores what the
// operator left there, in station and in the settings. The edition reaches the next QSO, result
// and call check at once, for the whole log.
void runSetup(OwnStation& station, SettingsFile& settings, CTestApp& app);

} // namespace stats
