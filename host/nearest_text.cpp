/*
 * Finds which of a set of known texts lie nearest to a mistyped one, for suggestions in messages.
 * editDistance counts the case-blind edits, adjacent swaps included, between two texts;
 * nearestTexts keeps the candidates tied at the smallest distance within a third of the text's
 * length; didYouMean words up to four of them.
 */
#include "host/nearest_text.h"

#include "facts/text.h"

#include <algorithm>

namespace ubaspring {

std::size_t editDistance(std::string_view a, std::string_view b) {
    // Three rows of the table of distances between the prefixes of a and b.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    const auto same = [](char x, char y) {
        return stats::text::toUpper(x) == stats::text::toUpper(y);
    };
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap of two adjacent characters costs one edit: "ON4" against "NO4" takes
            // before[0] + 1 at i = j = 2 and ends at distance 1.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    // After the last swap previous holds row a.size(); for an empty a it is still row 0, giving
    // b.size().
    return previous[b.size()];
}

std::vector<std::string> nearestTexts(std::string_view text,
                                      const std::vector<std::string_view>& candidates) {
    // Example: a text of 7 characters allows 2 edits, one of 2 characters allows 1.
    const std::size_t nearEnough = std::max<std::size_t>(1, text.size() / 3);
    std::size_t best = nearEnough + 1;
    std::vector<std::string> nearest;
    for (const std::string_view candidate : candidates) {
        const std::size_t distance = editDistance(text, candidate);
        if (distance > nearEnough) {
            continue;
        }
        if (distance < best) {
            best = distance;
            nearest.clear();
        }
        // Every candidate tied at the best distance is kept, in candidate order, so duplicates in
        // the candidates stay duplicates.
        if (distance == best) {
            nearest.emplace_back(candidate);
        }
    }
    return nearest;
}

std::string didYouMean(std::string_view text, const std::vector<std::string_view>& candidates) {
    const std::vector<std::string> nearest = nearestTexts(text, candidates);
    if (nearest.empty()) {
        return {};
    }
    // More than a few would be no suggestion.
    constexpr std::size_t kMost = 4;
    const std::size_t shown = std::min(nearest.size(), kMost);
    std::string suggestion = " (did you mean ";
    for (std::size_t i = 0; i < shown; ++i) {
        // Three names give " (did you mean A, B or C?)"; beyond kMost the rest are left out.
        suggestion += (i == 0 ? "" : i + 1 == shown ? " or " : ", ") + nearest[i];
    }
    return suggestion + "?)";
}

} // namespace ubaspring
