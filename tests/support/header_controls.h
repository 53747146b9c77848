#pragma once

#include "resources/dialog_controls.h"

#include <vector>

namespace stats::test {

// The value-carrying controls of the Cabrillo header dialog in the template's order, which is
// the order a host's dialog handler is given them in.
inline const std::vector<int> kHeaderControlsInTemplateOrder = {
    STATS_HEADER_CONTEST,
    STATS_HEADER_CALLSIGN,
    STATS_HEADER_CLAIMED,
    STATS_HEADER_CATEGORY_OPERATOR,
    STATS_HEADER_LOCATION,
    STATS_HEADER_CATEGORY_BAND,
    STATS_HEADER_CATEGORY_ASSISTED,
    STATS_HEADER_CATEGORY_MODE,
    STATS_HEADER_CATEGORY_OVERLAY,
    STATS_HEADER_CATEGORY_POWER,
    STATS_HEADER_CATEGORY_STATION,
    STATS_HEADER_CATEGORY_TRANSMITTER,
    STATS_HEADER_NAME,
    STATS_HEADER_ADDRESS,
    STATS_HEADER_ADDRESS_CITY,
    STATS_HEADER_ADDRESS_STATE_PROVINCE,
    STATS_HEADER_ADDRESS_POSTALCODE,
    STATS_HEADER_ADDRESS_COUNTRY,
    STATS_HEADER_OPERATORS,
    STATS_HEADER_CLUB,
    STATS_HEADER_SOAPBOX,
    STATS_HEADER_EMAIL,
};

} // namespace stats::test
