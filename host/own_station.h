#pragma once

// A Belgian own station sends its UBA section after its serial number. The plug-in keeps that
// section, and the edition of the rules it scores by, in its settings, set in its setup form;
// ubaspring reads and stores both through the same form, so that the settings file holds them
// exactly as the form would leave them.

#include "facts/contest_rules.h"
#include "facts/rules_edition.h"
#include "host/qso_fields.h"
#include "host/stats_plugin.h"

#include "stats_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

using stats::rules::kBelgianPrefix;

using stats::rules::Edition;

// The answer to the plug-in's setup form: what it shows is kept; with a section or an edition to
// store the form is confirmed holding them, else it is closed without OK and nothing is written.
struct SetupAnswer {
    std::optional<std::string> storeSection;
    std::optional<Edition> storeEdition;
    std::string shownSection;
    Edition shownEdition = Edition::Classic;
    bool editionsKnown = false; // the form has the check box of the published rules

    int answer(StatsDialog* dialog);
};

// What the contest will use of the setup: the own section and the edition of the rules.
struct SetupChoice {
    std::string ownSection; // a Belgian own station's; empty for another
    Edition edition = Edition::Classic;
};

// Reads what the setup form shows (the stored section and edition) into answer; nothing is
// written.
void readSetup(StatsPlugin& plugin, SetupAnswer& answer);

// Stores a section, an edition or both through the setup form, as the operator would. An edition
// for a plug-in whose form has no choice of the rules throws InputError, and nothing is stored.
void storeSetup(StatsPlugin& plugin, SetupAnswer& answer, const std::optional<std::string>& section,
                const std::optional<Edition>& edition);

// Stores the edition through the setup form, as the operator ticks or clears its box.
void chooseEdition(StatsPlugin& plugin, SetupAnswer& answer, Edition edition);

// The other edition, and the option that selects it.
Edition otherEdition(Edition edition);
std::string_view rulesOption(Edition edition);

// The word of letters that closes a sent exchange after its serial number ("LGE" of "001 LGE" or
// "12lge"), where a Belgian station puts its own section; empty when there is none.
std::string_view sentSectionWord(std::string_view exchangeSent);

// The plug-in puts the own section after the sent exchange; a sent exchange that already ends
// in it ("001 LGE") would carry it twice, so it loses it here.
void withoutOwnSection(QsoFields& qso, std::string_view section);

} // namespace ubaspring
