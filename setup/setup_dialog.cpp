#include "setup/setup_dialog.h"

#include "resources/dialog_template.h"

#include <string>

namespace stats {
namespace {

constexpr int kMultiplierCheckBox = 1015;
constexpr int kModeEdit = 1001;
constexpr int kSectionEdit = 1000;

} // namespace

void runSetup(SetupValues setup, SettingsFile& settings, CTestApp& app) {
    setup.multiplierOption = settings.readInt("Multiplier");
    setup.ownSection = settings.readText("Province");
    setup.ownMode = settings.readText("Mode");

    // A check box has three states; anything else stored shows as unchecked.
    const int checkState =
        setup.multiplierOption >= 0 && setup.multiplierOption <= 2 ? setup.multiplierOption : 0;
    platform::DialogValues values = {{kMultiplierCheckBox, std::to_string(checkState)},
                                     {kModeEdit, setup.ownMode},
                                     {kSectionEdit, setup.ownSection}};
    if (!app.runDialog(resources::setupDialog(), values)) {
        return;
    }
    const int checked = parseLeadingInt(values[0].text);
    setup.multiplierOption = checked >= 0 && checked <= 2 ? checked : 0;
    setup.ownMode = values[1].text;
    setup.ownSection = values[2].text;
    settings.writeInt("Multiplier", setup.multiplierOption);
    settings.writeText("Province", setup.ownSection);
    settings.writeText("Mode", setup.ownMode);
}

} // namespace stats
