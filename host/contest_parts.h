#pragma once

// The parts of the UBA Spring Contest a log holds. The contest runs in four parts, each on its own
// Sunday and ranked on its own: 80m CW, 2m, 80m phone and 6m. A log of a whole season, or of
// several years, holds several; the published rules score each as a contest of its own.
//
// A part is a date, a contest band and, on 80m, CW or phone. The QSOs that count (a contest band
// and mode, both exchanges) make the parts, in the order the log first shows them; every other
// QSO joins the part of its date and band, else the first part of its date, else the log's first
// part, so that its finding is told with a part.

#include "host/qso_fields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ubaspring {

struct ContestPart {
    std::optional<long long> day; // days since 1899-12-30; none for QSOs without a valid date
    std::string band;
    bool cw = false;  // 80m only: the CW part; else the phone part
    std::string name; // "80m CW on 2024-03-03", "2m on 2024-03-10", "6m (no date)"
    std::string tag;  // the same for file names: "80m-CW-2024-03-03", "6m-undated"
    std::optional<QsoFields> lastCounting; // kept when asked for
};

class ContestParts {
  public:
    // With keepLastCounting each part keeps a copy of its last QSO that counts.
    explicit ContestParts(bool keepLastCounting = false) : keepLast_(keepLastCounting) {}

    // Notes one QSO of the log, in log order.
    void note(const QsoFields& qso);

    const std::vector<ContestPart>& parts() const { return parts_; }

    // The part a QSO belongs to; 0 when the log has no part at all.
    std::size_t partOf(const QsoFields& qso) const;

    // "80m CW on 2024-03-03, 2m on 2024-03-10", the first few of many "... and 12 more".
    std::string names() const;

  private:
    // The part of a QSO on a contest band, or parts_.size(). Every QSO of a log asks: the parts
    // are found by one number made of date, band and mode.
    std::size_t find(const QsoFields& qso) const;

    bool keepLast_;
    std::vector<ContestPart> parts_;
    std::unordered_map<std::uint64_t, std::size_t> byKey_;
};

} // namespace ubaspring
