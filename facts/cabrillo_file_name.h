#pragma once

#include <string>
#include <string_view>

namespace stats {

// The Cabrillo file's name without extension: the callsign trimmed, every character that a
// Windows file name cannot hold (/ \ : * ? " < > | and control characters) made "_", a device
// name such as CON or COM1 given a trailing "_"; "KOVA" when nothing is left. The plug-in names
// its file so, and a host finds the file by the same rule.
std::string fileBaseNameFor(std::string_view callsign);

} // namespace stats
