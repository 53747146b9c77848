#pragma once

// The entrants whose calls are one miscopied character away from a call: the stations a call
// busted on both sides of a QSO may have meant. Each entrant's call is filed under itself and every
// text it leaves with one of its characters taken out, and so is the call asked about: two calls
// one step apart share such a text (the "symmetric delete" index), and the few entrants found are
// confirmed by their distance. Texts with one character out are nearly as long as the calls, so
// few entrants share one, however many entrants there are.

#include "host/adjudication/contest_logs.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ubaspring::adjudication {

// The most characters miscopied in the two calls of a QSO, both sides together.
inline constexpr int kNearCallDistance = 2;

class NearCalls {
  public:
    explicit NearCalls(const ContestLogs& logs);

    // The entrants (their places in logs.entrants()) whose call is one step from call.
    const std::vector<std::uint32_t>& entrantsNear(CallId call);

  private:
    const ContestLogs& logs_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keys_; // sorted by the text's hash
    std::unordered_map<CallId, std::vector<std::uint32_t>> asked_;
};

} // namespace ubaspring::adjudication
