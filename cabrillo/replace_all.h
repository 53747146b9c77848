#pragma once

#include <string>
#include <string_view>

namespace stats {

// Every occurrence of pattern (never empty) replaced, left to right, without overlaps; text
// inserted as replacement is not searched again. The soapbox's line breaks travel through the
// settings file and into the Cabrillo file by it.
std::string ReplaceAll(std::string_view source, std::string_view pattern,
                       std::string_view replacement);

} // namespace stats
