#pragma once

// The machine-readable outputs: verdicts.csv (one row per QSO of every log), results.csv (the
// entrants per category) and clubs.csv (the club ranking). Plain CSV with a header row and LF
// line ends, fields quoted only where they must be.

#include "host/adjudication/adjudication.h"

#include <filesystem>

namespace ubaspring::adjudication {

// entrant,line,call,verdict,correct
void writeVerdictsCsv(const Adjudication& adjudication, const std::filesystem::path& path);

// category,rank,call,section,checked_score,claimed_score,checked_qsos,claimed_qsos,
// checked_multipliers,claimed_multipliers, then the count of each verdict
void writeResultsCsv(const Adjudication& adjudication, const std::filesystem::path& path);

// rank,section,score,members
void writeClubsCsv(const Adjudication& adjudication, const std::filesystem::path& path);

// The rank of each place in a list ordered best first, where equal scores share the better rank
// ("1, 2, 2, 4").
template <typename List, typename Score>
std::vector<std::size_t> ranks(const List& list, Score score) {
    std::vector<std::size_t> result(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        result[i] = i > 0 && score(list[i]) == score(list[i - 1]) ? result[i - 1] : i + 1;
    }
    return result;
}

} // namespace ubaspring::adjudication
