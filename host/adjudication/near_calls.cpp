/*
 * Finds the entrants whose call is one character edit from a given call. The constructor files
 * every entrant's call, and each text it leaves with one character removed, as hashed keys in one
 * sorted vector. entrantsNear hashes the asked call the same way, collects every entrant under a
 * shared key, confirms each by callDistance, and caches the answer per call.
 */
#include "host/adjudication/near_calls.h"

#include "host/adjudication/call_distance.h"

#include <algorithm>
#include <string>

namespace ubaspring::adjudication {
namespace {

// Calls take with the hash of the call and of every text it leaves with one character taken out
// (some texts come more than once).
template <typename Take> void forEachDeletion(std::string_view call, const Take& take) {
    const std::hash<std::string_view> hash;
    take(hash(call));
    std::string shorter;
    for (std::size_t i = 0; i < call.size(); ++i) {
        shorter.assign(call.substr(0, i)).append(call.substr(i + 1));
        take(hash(shorter));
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
    // Drops repeated (key, entrant) pairs, as from "ON4AA", where removing either A leaves "ON4A".
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

const std::vector<std::uint32_t>& NearCalls::entrantsNear(CallId call) {
    if (const auto found = asked_.find(call); found != asked_.end()) {
        return found->second;
    }
    const std::string_view text = logs_.callText(call);
    std::vector<std::uint32_t> near;
    forEachDeletion(text, [&](std::uint64_t key) {
        // Pairing the key with 0 finds the first entry of that key, since entrant places start at
        // 0.
        auto at = std::lower_bound(keys_.begin(), keys_.end(), std::make_pair(key, 0U));
        for (; at != keys_.end() && at->first == key; ++at) {
            near.push_back(at->second);
        }
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    // Shared hashes only suggest a match; only entrants whose callDistance comes back as exactly 1
    // are kept.
    std::erase_if(near, [&](std::uint32_t e) {
        return callDistance(text, logs_.callText(logs_.entrants()[e].call), 1) != 1;
    });
    // The returned reference stays valid after later calls, because unordered_map never moves
    // stored elements on rehash.
    return asked_.emplace(call, std::move(near)).first->second;
}

} // namespace ubaspring::adjudication
