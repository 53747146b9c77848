#pragma once

#include "platform/date_time.h"

#include <string_view>

namespace stats {

// One QSO as the host describes it to AddData0 and RemoveData0 (null texts read as empty); the
// comments give the argument's place.
struct QsoArguments {
    std::string_view ownCall;          // 1
    std::string_view call;             // 2
    const COleDateTime* time;          // 3, may be null
    unsigned frequencyHz = 0;          // 8
    std::string_view mode;             // 9
    std::string_view rstSent;          // 10
    std::string_view rstReceived;      // 11
    std::string_view exchangeSent;     // 12
    std::string_view exchangeReceived; // 13
    std::string_view dxccPrefix;       // 23
    std::string_view band;             // 32
};

} // namespace stats
