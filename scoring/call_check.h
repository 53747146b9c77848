#pragma once

#include "scoring/contest_log.h"
#include "scoring/own_station.h"

#include "stats_host.h"

#include <string_view>

namespace stats {

// The station the operator is about to work, as the host describes it to CheckCall0; the
// comments give the argument's place.
struct CallCheckArguments {
    std::string_view call;     // 1
    std::string_view exchange; // 13
    const char* dxccPrefix;    // 14, null has a meaning of its own
    const char* band;          // 25, null skips the band agreement test
    const char* secondBand;    // 26
    char* clearBuffer;         // 27, 50 bytes or null
};

// The answers of the call check, with the numbers the export returns.
enum class CallCheckAnswer : int {
    Duplicate = STATS_CHECK_DUPLICATE,
    NoNewMultiplier = STATS_CHECK_NO_NEW_MULTIPLIER,
    NewMultiplier = STATS_CHECK_NEW_MULTIPLIER,
    NotValidHere = STATS_CHECK_NOT_VALID_HERE,
};

// Whether the station is a duplicate on the band, and whether it would bring a new multiplier.
CallCheckAnswer checkCall(const ContestLog& log, const OwnStation& station,
                          const CallCheckArguments& asked);

} // namespace stats
