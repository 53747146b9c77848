#pragma once

#include "plugin/application.h"
#include "plugin/settings_file.h"

#include <string>

namespace stats {

// What the setup dialog shows and the operator may change: the multiplier-window option, the
// own mode and the own UBA section.
struct SetupValues {
    int& multiplierOption;
    std::string& ownMode;
    std::string& ownSection;
};

// Loads the values from the settings, shows them in the setup dialog; OK stores what the operator
// left there, in values and in the settings.
void runSetup(SetupValues values, SettingsFile& settings, CTestApp& app);

} // namespace stats
