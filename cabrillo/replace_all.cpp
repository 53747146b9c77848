/*
 * Copies source with each pattern swapped for replacement, appending the gaps between matches and
 * resuming the search past each match.
 */
#include "cabrillo/replace_all.h"

namespace stats {

std::string ReplaceAll(std::string_view source, std::string_view pattern,
                       std::string_view replacement) {
    // An empty pattern would match forever without advancing.
    if (pattern == replacement || pattern.empty()) {
        return std::string(source);
    }
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = source.find(pattern); at != std::string_view::npos;
         at = source.find(pattern, from)) {
        result.append(source.substr(from, at - from)).append(replacement);
        from = at + pattern.size();
    }
    result.append(source.substr(from));
    return result;
}

} // namespace stats
