#pragma once

// A Belgian own station sends its UBA section after its serial number. The plug-in keeps that
// section in its settings, set in its setup form; ubaspring reads and stores it through the same
// form, so that the settings file holds it exactly as the form would leave it.

#include "facts/contest_rules.h"
#include "host/qso_fields.h"
#include "host/stats_plugin.h"

#include "stats_host.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

using stats::rules::kBelgianPrefix;

// The answer to the plug-in's setup form: the section it shows is kept; with a section to store
// the form is confirmed holding it, else it is closed without OK and nothing is written.
struct SetupAnswer {
    std::optional<std::string> store;
    std::string shown;

    int answer(StatsDialog* dialog);
};

// The own section the setup form shows, as stored; nothing is written.
std::string storedOwnSection(StatsPlugin& plugin, SetupAnswer& answer);

// Stores section through the setup form, as the operator would.
void storeOwnSection(StatsPlugin& plugin, SetupAnswer& answer, const std::string& section);

// The word of letters that closes a sent exchange after its serial number ("LGE" of "001 LGE" or
// "12lge"), where a Belgian station puts its own section; empty when there is none.
std::string_view sentSectionWord(std::string_view exchangeSent);

// The plug-in puts the own section after the sent exchange; a sent exchange that already ends
// in it ("001 LGE") would carry it twice, so it loses it here.
void withoutOwnSection(QsoFields& qso, std::string_view section);

} // namespace ubaspring
