#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stats {

// The UBA section codes a Belgian station may send: the three-letter codes in alphabetical order,
// then "RK" and "SE". The list follows the UBA's current sections; a code is never taken out, since
// stored logs and hosts may still carry it.
inline constexpr std::array<std::string_view, 95> SectionTable = {
    "AAA", "ACC", "ALT", "ARA", "ARC", "AST", "ATH", "ATO", "BDX", "BFA", "BLW", "BRC",
    "BSE", "BTS", "BXE", "CDZ", "CLR", "CPN", "CRD", "DNZ", "DRC", "DST", "EKO", "ERA",
    "ESM", "GBN", "GBX", "GDV", "GNT", "GRC", "GTM", "HAC", "HCC", "HOB", "HRT", "IPR",
    "KSD", "KTK", "LGE", "LIR", "LLV", "LUS", "LVN", "MCL", "MLB", "MNS", "MTT", "MWV",
    "NBT", "NLB", "NMR", "NNV", "NOK", "NOL", "OBR", "ODE", "ONZ", "ORA", "OSA", "OSB",
    "OST", "PHI", "RAC", "RAF", "RAM", "RAT", "RBO", "RCA", "RCB", "RCN", "REM", "RST",
    "RSX", "SBS", "SNW", "THN", "TLS", "TOR", "TRA", "TRC", "TRK", "TWS", "UBA", "VHF",
    "WLD", "WRA", "WRC", "WTN", "WTO", "XXX", "ZLB", "ZLZ", "ZTM", "RK",  "SE"};

// The three-letter codes, the table's first entries: the ones a station can name as its location.
inline constexpr std::size_t kThreeLetterSectionCount = SectionTable.size() - 2;

static_assert(std::is_sorted(SectionTable.begin(), SectionTable.begin() + kThreeLetterSectionCount),
              "the three-letter codes are looked up by halving");

// A three-letter text as one number that sorts as the text does: intake looks up the section of
// every Belgian QSO, and halving over numbers costs less than over texts.
inline constexpr std::uint32_t threeLetterKey(std::string_view code) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2]));
}

inline constexpr auto kThreeLetterKeys = [] {
    std::array<std::uint32_t, kThreeLetterSectionCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = threeLetterKey(SectionTable[i]);
    }
    return keys;
}();

// The place of a code in SectionTable, or kNotASection. Exact comparison: the caller upper-cases
// and trims first.
inline constexpr std::size_t kNotASection = SectionTable.size();

inline constexpr std::size_t sectionIndex(std::string_view text) {
    if (text.size() == 3) {
        const std::uint32_t key = threeLetterKey(text);
        const auto found = std::lower_bound(kThreeLetterKeys.begin(), kThreeLetterKeys.end(), key);
        if (found != kThreeLetterKeys.end() && *found == key) {
            return static_cast<std::size_t>(found - kThreeLetterKeys.begin());
        }
    }
    for (std::size_t i = kThreeLetterSectionCount; i < SectionTable.size(); ++i) {
        if (SectionTable[i] == text) {
            return i;
        }
    }
    return kNotASection;
}

inline constexpr bool isAcceptableSection(std::string_view text) {
    return sectionIndex(text) != kNotASection;
}

} // namespace stats
