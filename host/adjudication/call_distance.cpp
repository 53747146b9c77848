/*
 * Measures the optimal string alignment distance between two calls, capped at a limit. Only three
 * rows of the table are kept, in fixed arrays, so nothing is allocated. The work stops as soon as
 * a whole row exceeds the limit.
 */
#include "host/adjudication/call_distance.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ubaspring::adjudication {

// Optimal string alignment over three rows; calls longer than the rows hold are compared by
// equality alone, since no callsign is that long.
int callDistance(std::string_view a, std::string_view b, int limit) {
    constexpr std::size_t kLongest = 31;
    const int tooFar = limit + 1;
    if (a.size() > kLongest || b.size() > kLongest) {
        return a == b ? 0 : tooFar;
    }
    // At least one step is needed per character of length difference. For example, "ON4AB" against
    // "ON4ABCD" with limit 1 returns 2 at once.
    if (std::abs(static_cast<int>(a.size()) - static_cast<int>(b.size())) > limit) {
        return tooFar;
    }
    std::array<int, kLongest + 1> before{};
    std::array<int, kLongest + 1> previous{};
    std::array<int, kLongest + 1> current{};
    // Row 0 holds the cost of building each prefix of b from nothing, one insertion per character.
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int change = a[i - 1] == b[j - 1] ? 0 : 1;
            int best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // An adjacent swap costs one step from two rows back. "ON4AB" against "NO4AB" gets 1
            // at i = 2, j = 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                best = std::min(best, before[j - 2] + 1);
            }
            current[j] = best;
            rowBest = std::min(rowBest, best);
        }
        // No cell in a later row can be less than the smallest cell of this row. So once every
        // cell exceeds the limit, the answer does too.
        if (rowBest > limit) {
            return tooFar;
        }
        before = previous;
        previous = current;
    }
    return std::min(previous[b.size()], tooFar);
}

} // namespace ubaspring::adjudication
