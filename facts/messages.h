#pragma once

#include <string_view>

// Texts the plug-in shows the operator that a host may look for.
namespace stats::messages {

// Begins the message of a Cabrillo output that wrote its file; the file's name follows.
inline constexpr std::string_view kFileProduced = "File produced: ";

} // namespace stats::messages
