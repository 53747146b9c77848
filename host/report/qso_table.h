#pragma once

// Every QSO of the replay in a table per band, with its fate: counted; new multiplier, marked;
// duplicate, with a link to the QSO it repeats; section not acceptable; not counted by the
// published rules; rejected and why; each with a link to its line of err.txt. Rows are named
// "q1", "q2", ... by their place in the replay, so that the rest of the page can link to them.

#include "host/report/contest_report.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ubaspring::report {

// The id of a QSO's row.
std::string qsoAnchor(std::uint32_t qso);

// "ON4ABC 07:12", linked to the QSO's row.
void appendQsoLink(std::string& html, const ContestTimeline& timeline, std::uint32_t qso);

// The tables of the QSOs given, in time order within each: the bands of bandOrder first, then
// the others as met.
void appendQsoTables(std::string& html, const ContestReport& report,
                     const std::vector<std::uint32_t>& qsos,
                     const std::vector<std::string>& bandOrder);

} // namespace ubaspring::report
