#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// The two editions of the scoring rules the plug-in knows, chosen with the settings key "Rules".
//
// Classic (the key absent or empty): 3 points for every QSO; a Belgian station's multipliers are
// the DXCC prefixes worked ("ON" among them), a foreign station's the UBA sections worked.
//
// Published 2024 (the key "2024"), the rules the sponsor publishes and scores by: a foreign
// station's QSOs count only with Belgian stations; a Belgian station's multipliers are the UBA
// sections of the Belgian stations worked plus the DXCC countries of the others, never "ON"
// itself; the group UBA is a section only when one of the UBA's national stations sends it.
namespace stats::rules {

enum class Edition { Classic, Published2024 };

inline constexpr std::string_view kEditionKey = "Rules";
inline constexpr std::string_view kPublished2024Value = "2024";

// Any stored value but "2024" keeps the classic rules, so that a settings file from an older
// version, or one edited by hand, scores as it always did.
inline constexpr Edition editionOf(std::string_view stored) {
    return stored == kPublished2024Value ? Edition::Published2024 : Edition::Classic;
}

inline constexpr std::string_view storedValueOf(Edition edition) {
    return edition == Edition::Published2024 ? kPublished2024Value : std::string_view();
}

// The section that only the UBA's national stations send, and those stations.
inline constexpr std::string_view kNationalSection = "UBA";
inline constexpr std::array<std::string_view, 4> kNationalCalls = {"ON4UB", "ON4UBA", "ON4DIG",
                                                                   "ON4XYL"};

// Exact comparison, as every callsign comparison of the plug-in.
inline constexpr bool isNationalCall(std::string_view call) {
    return std::find(kNationalCalls.begin(), kNationalCalls.end(), call) != kNationalCalls.end();
}

// Under the published rules the group UBA counts only when a national station sends it; every
// other section counts whoever sends it. Whether the section is one at all is the caller's check.
inline constexpr bool publishedAcceptsSection(std::string_view section, std::string_view call) {
    return section != kNationalSection || isNationalCall(call);
}

} // namespace stats::rules
