/*
 * Turns the logs, the per-QSO verdicts and the per-entrant scores into Standings. rank walks the
 * entrants once: it counts the verdicts of each entrant's QSOs, both for that entrant and overall,
 * files the entrant under its category and adds its checked score to its club. After that it sorts
 * each category and the clubs. scores must run parallel to logs.entrants(), and verdicts must be
 * indexed by the QSO's place across all logs.
 */
#include "host/adjudication/standings.h"

#include "facts/section_table.h"

#include <algorithm>
#include <map>

namespace ubaspring::adjudication {

std::string_view categoryName(Category category) {
    switch (category) {
    case Category::Belgian:
        return "Belgian stations";
    case Category::BelgianQrp:
        return "Belgian stations, QRP";
    case Category::Foreign:
        return "Foreign stations";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

Category categoryOf(const Entrant& entrant) {
    // A foreign entrant is Foreign even when it is QRP.
    if (!entrant.belgian) {
        return Category::Foreign;
    }
    return entrant.qrp ? Category::BelgianQrp : Category::Belgian;
}

Standings rank(const ContestLogs& logs, const std::vector<Verdict>& verdicts,
               const std::vector<EntrantScores>& scores) {
    Standings standings;
    std::map<std::uint8_t, ClubResult> clubs;
    // Section codes keep their place in the section table.
    const auto notMember = static_cast<std::uint8_t>(stats::sectionIndex("XXX"));
    for (std::size_t e = 0; e < logs.entrants().size(); ++e) {
        const Entrant& entrant = logs.entrants()[e];
        EntrantResult result{e, scores[e], {}};
        // An entrant's QSOs are indices first to first+count-1 in verdicts, so first 10 and count
        // 3 count verdicts 10, 11 and 12.
        for (std::uint32_t q = entrant.first; q < entrant.first + entrant.count; ++q) {
            ++result.verdicts[static_cast<std::size_t>(verdicts[q])];
            ++standings.verdicts[static_cast<std::size_t>(verdicts[q])];
        }
        standings.categories[static_cast<std::size_t>(categoryOf(entrant))].push_back(result);
        if (entrant.belgian && logs.sections().isUbaSection(entrant.section) &&
            entrant.section != notMember) {
            ClubResult& club = clubs[entrant.section];
            club.section = entrant.section;
            club.score += scores[e].checked.score;
            ++club.members;
        }
    }
    for (std::vector<EntrantResult>& category : standings.categories) {
        // Equal checked scores fall back to the call text, ascending, so the order does not depend
        // on how std::sort happens to arrange ties.
        std::sort(category.begin(), category.end(),
                  [&logs](const EntrantResult& a, const EntrantResult& b) {
                      if (a.scores.checked.score != b.scores.checked.score) {
                          return a.scores.checked.score > b.scores.checked.score;
                      }
                      return logs.callText(logs.entrants()[a.entrant].call) <
                             logs.callText(logs.entrants()[b.entrant].call);
                  });
    }
    // The map yields clubs in ascending section code, and stable_sort keeps that order among clubs
    // with equal score and members. For example, scores of 5000 with 4 and 3 members put the club
    // of 4 first.
    for (const auto& [section, club] : clubs) {
        standings.clubs.push_back(club);
    }
    std::stable_sort(standings.clubs.begin(), standings.clubs.end(),
                     [](const ClubResult& a, const ClubResult& b) {
                         return a.score != b.score ? a.score > b.score : a.members > b.members;
                     });
    return standings;
}

} // namespace ubaspring::adjudication
