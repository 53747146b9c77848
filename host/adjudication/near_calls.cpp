#include "host/adjudication/near_calls.h"

#include "host/adjudication/call_distance.h"

#include <algorithm>
#include <string>

namespace ubaspring::adjudication {
namespace {

// Calls take with the hash of every text the call leaves with up to two characters taken out
// (some texts come more than once).
template <typename Take> void forEachDeletion(std::string_view call, const Take& take) {
    const std::hash<std::string_view> hash;
    take(hash(call));
    std::string once;
    std::string twice;
    for (std::size_t i = 0; i < call.size(); ++i) {
        once.assign(call.substr(0, i)).append(call.substr(i + 1));
        take(hash(once));
        for (std::size_t j = i; j < once.size(); ++j) {
            twice.assign(once, 0, j).append(once, j + 1);
            take(hash(twice));
        }
    }
}

} // namespace

NearCalls::NearCalls(const ContestLogs& logs) : logs_(logs) {
    const std::vector<Entrant>& entrants = logs.entrants();
    for (std::uint32_t e = 0; e < entrants.size(); ++e) {
        forEachDeletion(logs.callText(entrants[e].call),
                        [&](std::uint64_t key) { keys_.emplace_back(key, e); });
    }
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

const std::vector<NearCalls::Near>& NearCalls::entrantsNear(CallId call) {
    if (const auto found = asked_.find(call); found != asked_.end()) {
        return found->second;
    }
    const std::string_view text = logs_.callText(call);
    std::vector<std::uint32_t> near;
    forEachDeletion(text, [&](std::uint64_t key) {
        auto at = std::lower_bound(keys_.begin(), keys_.end(), std::make_pair(key, 0U));
        for (; at != keys_.end() && at->first == key; ++at) {
            near.push_back(at->second);
        }
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<Near> found;
    for (const std::uint32_t e : near) {
        const std::string_view other = logs_.callText(logs_.entrants()[e].call);
        const int steps = callDistance(text, other, kNearCallDistance);
        if (steps > 0 && steps <= kNearCallDistance) {
            found.push_back({e, steps});
        }
    }
    return asked_.emplace(call, std::move(found)).first->second;
}

} // namespace ubaspring::adjudication
