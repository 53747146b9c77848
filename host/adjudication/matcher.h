#pragma once

// The cross-check: each QSO paired with the same QSO in the worked station's log, when that
// station sent one. Each log's clock is first measured against the others' (the QSOs two logs
// hold once each tell by how much it is off), and times are compared by the common clock. Then
// two passes:
//   1. both calls as logged, the same band and mode, the times within the tolerance (the nearest
//      time first, each QSO paired at most once);
//   2. for each QSO left over, the log of its worked call or of an entrant one or two characters
//      from it, holding at the same band, mode and time a QSO left over with this entrant's call
//      or one one or two characters from it, and a serial that agrees on at least one side (a
//      true pair does unless both sides miscopied it; and a second serial or a section where a
//      miscopied call is one that other entrants logged too): the fewest miscopied characters are
//      paired first, then the nearest times.
// A pair of the second pass shows who miscopied: a side whose logged call is not the other
// side's own call busted it.

#include "host/adjudication/contest_logs.h"

#include <cstdint>
#include <vector>

namespace ubaspring::adjudication {

inline constexpr std::uint32_t kNoPartner = 0xFFFFFFFF;
inline constexpr int kDefaultToleranceMinutes = 5;

struct Matches {
    std::vector<std::uint32_t> partner;    // per QSO: the QSO of the other log, or kNoPartner
    std::vector<std::uint32_t> loggers;    // per call: how many entrants logged it
    std::vector<std::int32_t> clockOffset; // per entrant: minutes its clock is ahead of the others'
};

Matches crossCheck(ContestLogs& logs, int toleranceMinutes);

} // namespace ubaspring::adjudication
