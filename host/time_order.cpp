#include "host/time_order.h"

#include "platform/date_time.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace ubaspring {

std::optional<std::int64_t> workedAt(const std::optional<COleDateTime>& time) {
    if (!time || time->m_status != stats::kDateTimeValid || !std::isfinite(time->m_dt)) {
        return std::nullopt;
    }
    return std::llround(time->m_dt * 86400.0);
}

std::int64_t TimeOrderWatch::keyOf(const std::optional<COleDateTime>& time) {
    if (const std::optional<std::int64_t> at = workedAt(time)) {
        inOrder_ = inOrder_ && *at >= last_;
        last_ = *at;
    }
    return last_;
}

std::vector<std::uint32_t> workedOrder(std::span<const std::int64_t> keys) {
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return order;
}

std::size_t qsosToMove(std::span<const std::int64_t> keys) {
    // The longest run in order, by patience sorting: tails[k] is the smallest key that ends a
    // run of k + 1 keys; equal keys keep their file order, so they extend a run.
    std::vector<std::int64_t> tails;
    for (const std::int64_t key : keys) {
        const auto place = std::upper_bound(tails.begin(), tails.end(), key);
        if (place == tails.end()) {
            tails.push_back(key);
        } else {
            *place = key;
        }
    }
    return keys.size() - tails.size();
}

} // namespace ubaspring
