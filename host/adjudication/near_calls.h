#pragma once

// The entrants whose calls are one or two miscopied characters away from a call: the stations a
// busted call may have meant. Each entrant's call is filed under every text it leaves when up to
// two of its characters are taken out, and so is the call asked about: two calls that close share
// such a text (the classic "symmetric delete" index), and the few entrants found are confirmed by
// their distance.

#include "host/adjudication/contest_logs.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ubaspring::adjudication {

inline constexpr int kNearCallDistance = 2;

class NearCalls {
  public:
    explicit NearCalls(const ContestLogs& logs);

    struct Near {
        std::uint32_t entrant; // its place in logs.entrants()
        int steps;             // from the call asked about: 1 or 2
    };

    // The entrants whose call is 1 or 2 steps from call; the call's own entrant is not among
    // them.
    const std::vector<Near>& entrantsNear(CallId call);

  private:
    const ContestLogs& logs_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys_; // sorted by the text's hash
    std::unordered_map<CallId, std::vector<Near>> asked_;
};

} // namespace ubaspring::adjudication
