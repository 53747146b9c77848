#pragma once

// A Belgian own station sends its UBA section after its serial number. The plug-in keeps that
// section in its settings, set in its setup form; ubaspring reads and stores it through the same
// form, so that the settings file holds it exactly as the form would leave it.

#include "facts/contest_rules.h"
#include "host/qso_fields.h"
#include "host/stats_plugin.h"

#include "stats_host.h"

#include <functional>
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

// Stores the given section, or reads the stored one; says so when there is none. Returns the
// own section the contest will use.
std::string useOwnSection(StatsPlugin& plugin, SetupAnswer& answer,
                          const std::optional<std::string>& given,
                          const std::function<void(const std::string&)>& say);

// The plug-in puts the own section after the sent exchange; a sent exchange that already ends
// in it ("001 LGE") would carry it twice, so it loses it here.
void withoutOwnSection(QsoFields& qso, std::string_view section);

} // namespace ubaspring
