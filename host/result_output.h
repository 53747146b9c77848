#pragma once

// The plug-in's result text on standard output. It ends without a line break and its lines end
// in CR LF: on a terminal its lines end as the terminal's do, elsewhere it stays exactly as the
// plug-in returned it; either way a line end follows, so that what comes next (a prompt, the lines
// of standard error in the same pipe) starts on a line of its own.

#include <string>
#include <string_view>

namespace ubaspring {

std::string resultForOutput(std::string_view result, bool terminal);

// Writes the result to standard output and flushes it; 0, or the errno of the failure.
int printResult(std::string_view result);

} // namespace ubaspring
