#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The rules of the UBA Spring Contest, in one place.
namespace stats::rules {

inline constexpr std::string_view kContestName = "UBA Spring Contest (C)";

// A QSO counts only on these bands and in these modes. The bands are listed as the result's rows
// are, longest wavelength first.
inline constexpr std::array<std::string_view, 3> kBands = {"80m", "6m", "2m"};
inline constexpr std::array<std::string_view, 3> kModes = {"CW", "SSB", "FM"};

// The place of a text in kBands or kModes, or kNotListed.
inline constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

template <std::size_t N>
constexpr std::size_t indexIn(const std::array<std::string_view, N>& list, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == text) {
            return i;
        }
    }
    return kNotListed;
}

inline constexpr std::size_t bandIndex(std::string_view band) {
    return indexIn(kBands, band);
}

inline constexpr std::size_t modeIndex(std::string_view mode) {
    return indexIn(kModes, mode);
}

// Every counted QSO is worth the same, whatever its band, mode or country.
inline constexpr int kPointsPerQso = 3;

// The DXCC prefix of Belgium: Belgian stations send their UBA section after the serial number.
inline constexpr std::string_view kBelgianPrefix = "ON";

inline constexpr bool isContestBand(std::string_view band) {
    return bandIndex(band) != kNotListed;
}

inline constexpr bool isContestMode(std::string_view mode) {
    return modeIndex(mode) != kNotListed;
}

// Sicily and Sardinia count as Italy: their prefixes are stored as "I".
inline constexpr std::string_view storedPrefix(std::string_view prefix) {
    if (prefix == "IT9" || prefix == "IG9") {
        return "I";
    }
    return prefix;
}

// The Cabrillo mode of a stored QSO: phone for SSB and FM.
inline std::string_view cabrilloMode(std::string_view mode) {
    return mode == "CW" ? "CW" : "PH";
}

} // namespace stats::rules
