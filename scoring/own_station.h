#pragma once

#include "facts/rules_edition.h"

#include <string>

namespace stats {

// The own station as the plug-in knows it between calls, one value that the exports hand to each
// operation: the contest start decides whether it is Belgian and whether Cabrillo output is
// wanted, the setup dialog sets the own section, mode and multiplier-window option, the Cabrillo
// header sets the CW flag; intake, the result and the Cabrillo output read them. The contest start
// and the setup dialog load the edition of the rules from the settings.
struct OwnStation {
    int BelgianStation = 0;   // 1 when the own DXCC prefix is "ON": multipliers are prefixes
    int CabrilloOutput = 0;   // non-zero: every result also writes the Cabrillo file
    std::string OwnSection;   // sent after the serial number by a Belgian station
    std::string OwnMode;      // the mode the setup dialog shows
    int MultiplierOption = 0; // the setup dialog's hidden check box
    int CwMode = 0;           // 1 when the stored mode is "CW": reports 599, category CW
    rules::Edition edition = rules::Edition::Classic; // the rules intake, result and check apply
};

} // namespace stats
