#include "setup/setup_dialog.h"

#include "resources/dialog_controls.h"
#include "resources/setup_dialog.h"

#include <string>

namespace stats {

void runSetup(OwnStation& station, SettingsFile& settings, CTestApp& app) {
    station.MultiplierOption = settings.readInt("Multiplier");
    station.OwnSection = settings.readText("Province");
    station.OwnMode = settings.readText("Mode");

    // A check box has three states; anything else stored shows as unchecked.
    const int checkState = station.MultiplierOption >= 0 && station.MultiplierOption <= 2
                               ? station.MultiplierOption
                               : 0;
    platform::DialogValues values = {{STATS_SETUP_MULTIPLIER, std::to_string(checkState)},
                                     {STATS_SETUP_MODE, station.OwnMode},
                                     {STATS_SETUP_SECTION, station.OwnSection}};
    if (!app.runDialog(resources::setupDialog(), values)) {
        return;
    }
    const int checked = parseLeadingInt(values[0].text);
    station.MultiplierOption = checked >= 0 && checked <= 2 ? checked : 0;
    station.OwnMode = values[1].text;
    station.OwnSection = values[2].text;
    settings.writeInt("Multiplier", station.MultiplierOption);
    settings.writeText("Province", station.OwnSection);
    settings.writeText("Mode", station.OwnMode);
}

} // namespace stats
