#pragma once

// The order in which the QSOs of a log were worked. A logging program hands the plug-in each QSO
// as it is logged, so the replay does the same: by date and time, file order where they are
// equal. A QSO without a usable date and time keeps its place after the QSO before it in the
// file.

#include "host/qso_fields.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace ubaspring {

// When a QSO was worked, in whole seconds since the plug-in's day zero; none without a valid
// date and time.
std::optional<std::int64_t> workedAt(const std::optional<COleDateTime>& time);

// Follows the QSOs of a pass in file order and tells whether they come in time order.
class TimeOrderWatch {
  public:
    // The sort key of the next QSO: its time, or the key of the QSO before it when it has none.
    std::int64_t keyOf(const std::optional<COleDateTime>& time);

    bool inOrder() const { return inOrder_; }

  private:
    std::int64_t last_ = std::numeric_limits<std::int64_t>::min();
    bool inOrder_ = true;
};

// The places in the file of QSOs whose sort keys come in this file order, in the order they were
// worked: by key, file order where keys are equal.
std::vector<std::uint32_t> workedOrder(std::span<const std::int64_t> keys);

// How many QSOs of a log whose sort keys come in this file order must move to bring it into time
// order: all but the longest run, not necessarily adjacent, that is in order already. A log
// exported newest first moves all but one; a log with ten older QSOs appended moves ten.
std::size_t qsosToMove(std::span<const std::int64_t> keys);

} // namespace ubaspring
