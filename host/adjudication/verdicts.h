#pragma once

// One verdict per QSO, and what each costs. Where more than one could apply, the first of this
// order holds: a QSO outside the part's hours, then the entrant's own copying error of the call,
// then what the rules give nothing for, then a repeat, then the other log's silence, then a
// miscopied exchange, then a call no one else logged.

#include "host/adjudication/contest_logs.h"
#include "host/adjudication/contest_part.h"
#include "host/adjudication/matcher.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring::adjudication {

enum class Verdict : std::uint8_t {
    OutsideHours,
    BustedCall,
    NotCounted,
    Dupe,
    Nil,
    BustedExchange,
    Unique,
    Good,
};

inline constexpr std::size_t kVerdictCount = 8;

// As verdicts.csv writes it: "good", "busted-call", ...
std::string_view verdictName(Verdict verdict);

// In the order of the documentation: good, dupe, nil, busted-call, busted-exchange, unique,
// outside-hours, not-counted.
inline constexpr std::array<Verdict, kVerdictCount> kVerdictsListed = {
    Verdict::Good,           Verdict::Dupe,   Verdict::Nil,          Verdict::BustedCall,
    Verdict::BustedExchange, Verdict::Unique, Verdict::OutsideHours, Verdict::NotCounted};

// The penalty policy: the QSOs that keep their credit are replayed for the checked score; every
// other QSO is left out of it, and costs nothing beyond its own points and any multiplier that
// only it brought.
inline constexpr bool keepsCredit(Verdict verdict) {
    return verdict == Verdict::Good || verdict == Verdict::Unique;
}

std::vector<Verdict> judge(ContestLogs& logs, const Matches& matches, const ContestPart& part);

// The right call or exchange of a QSO where the cross-check knows it: the call of the station
// worked for a busted call, the exchange that station sent for a busted exchange; else empty.
std::string correction(const ContestLogs& logs, const Matches& matches, std::size_t qso,
                       Verdict verdict);

} // namespace ubaspring::adjudication
