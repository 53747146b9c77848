#pragma once

// Suggestions for a mistyped word: the candidates nearest to it by the number of letters typed
// wrong, left out, added or swapped with the next.

#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

// The edits that turn one text into the other, letter case ignored: a letter replaced, left out,
// added, or two neighbours swapped ("LEG" is one from "LGE").
std::size_t editDistance(std::string_view a, std::string_view b);

// The candidates nearest to text, in their order, when they are near enough to be a mistyping of
// it (at most a third of its letters, and at least one); empty otherwise.
std::vector<std::string> nearestTexts(std::string_view text,
                                      const std::vector<std::string_view>& candidates);

// " (did you mean X?)" or " (did you mean X or Y?)" for the nearest candidates; empty for none.
std::string didYouMean(std::string_view text, const std::vector<std::string_view>& candidates);

} // namespace ubaspring
