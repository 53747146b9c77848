#pragma once

// The edition of the rules the sponsor scores by: the plug-in's settings key "Rules", stored in
// the private contest folder of every replay before the plug-in is loaded there. A plug-in that
// does not know the key scores by its one edition.

#include <string_view>

namespace ubaspring::adjudication {

inline constexpr std::string_view kRulesKey = "Rules";
inline constexpr std::string_view kSponsorRules = "2024";

} // namespace ubaspring::adjudication
