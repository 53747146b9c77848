#pragma once

// How far apart two callsigns are as an operator miscopies them: one character changed, left out,
// added, or two neighbours swapped count one step each.

#include <string_view>

namespace ubaspring::adjudication {

// The number of such steps from one call to the other, or limit + 1 when it takes more than
// limit.
int callDistance(std::string_view a, std::string_view b, int limit);

} // namespace ubaspring::adjudication
