#pragma once

// The results: the entrants of each category by checked score, and the club ranking by UBA
// section. A club's score is the sum of the checked scores of the Belgian entrants who send its
// section (QRP stations included); XXX, sent by stations outside the UBA, is no club.

#include "host/adjudication/contest_logs.h"
#include "host/adjudication/plugin_scores.h"
#include "host/adjudication/verdicts.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ubaspring::adjudication {

enum class Category : std::uint8_t { Belgian, BelgianQrp, Foreign };
inline constexpr std::array<Category, 3> kCategories = {Category::Belgian, Category::BelgianQrp,
                                                        Category::Foreign};

std::string_view categoryName(Category category);
Category categoryOf(const Entrant& entrant);

struct EntrantResult {
    std::size_t entrant = 0; // its place in ContestLogs::entrants()
    EntrantScores scores;
    std::array<std::size_t, kVerdictCount> verdicts{}; // QSOs per Verdict value
};

struct ClubResult {
    std::uint8_t section = kNoSection;
    std::int64_t score = 0;
    std::size_t members = 0;
};

struct Standings {
    // Per category, best checked score first (then the call, for a stable order).
    std::array<std::vector<EntrantResult>, kCategories.size()> categories;
    std::vector<ClubResult> clubs; // best score first, then more members, then the section
    std::array<std::size_t, kVerdictCount> verdicts{}; // every QSO of every log
};

Standings rank(const ContestLogs& logs, const std::vector<Verdict>& verdicts,
               const std::vector<EntrantScores>& scores);

} // namespace ubaspring::adjudication
