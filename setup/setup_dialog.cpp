/*
 * Runs the setup dialog. It reads the stored options into the station, shows them, and on OK
 * copies what the dialog returns into the station and the settings file.
 */
#include "setup/setup_dialog.h"

#include "facts/rules_edition.h"
#include "resources/dialog_controls.h"
#include "resources/setup_dialog.h"

#include <string>

namespace stats {

void runSetup(OwnStation& station, SettingsFile& settings, CTestApp& app) {
    station.MultiplierOption = settings.readInt("Multiplier");
    station.OwnSection = settings.readText("Province");
    station.OwnMode = settings.readText("Mode");
    const std::string storedRules = settings.readText(rules::kEditionKey);
    // The raw stored text is kept so that the edition key is written later only if its stored form
    // changes.
    station.edition = rules::editionOf(storedRules);

    // A check box has three states; anything else stored shows as unchecked.
    const int checkState = station.MultiplierOption >= 0 && station.MultiplierOption <= 2
                               ? station.MultiplierOption
                               : 0;
    const bool published = station.edition == rules::Edition::Published2024;
    // The values are read back by index after the dialog, so this order fixes where each control's
    // text is found.
    platform::DialogValues values = {{STATS_SETUP_MULTIPLIER, std::to_string(checkState)},
                                     {STATS_SETUP_MODE, station.OwnMode},
                                     {STATS_SETUP_SECTION, station.OwnSection},
                                     {STATS_SETUP_PUBLISHED_RULES, published ? "1" : "0"}};
    // On cancel the station keeps what was just read from the settings, and nothing is written.
    if (!app.runDialog(resources::setupDialog(), values)) {
        return;
    }
    const int checked = parseLeadingInt(values[0].text);
    // Text outside 0 to 2, for example "7", or text without digits, becomes 0.
    station.MultiplierOption = checked >= 0 && checked <= 2 ? checked : 0;
    station.OwnMode = values[1].text;
    station.OwnSection = values[2].text;
    // Only text whose leading integer is 1 selects the published rules. Anything else, such as ""
    // or "2", selects the classic ones.
    station.edition = parseLeadingInt(values[3].text) == 1 ? rules::Edition::Published2024
                                                           : rules::Edition::Classic;
    settings.writeInt("Multiplier", station.MultiplierOption);
    settings.writeText("Province", station.OwnSection);
    settings.writeText("Mode", station.OwnMode);
    // Written only when it changes, so that a settings file that never had the key (the classic
    // rules) stays as it was.
    const std::string_view storedNow = rules::storedValueOf(station.edition);
    if (storedNow != storedRules) {
        settings.writeText(rules::kEditionKey, storedNow);
    }
}

} // namespace stats
