#pragma once

// The contest as the replay went, QSO by QSO: when each QSO was made, on which band, whether the
// plug-in stored it, and the plug-in's own figures after it (the score line, and the band rows of
// its result table that changed). Kept compact, a few bytes per QSO, so that a log of any size
// fits; the QSOs' texts are not kept.

#include "host/report/result_table.h"
#include "platform/date_time.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ubaspring::report {

// Minutes since 1899-12-30 00:00, the origin of the plug-in's day counts.
using Minute = std::int64_t;

// The minute of a day count, after rounding it to the nearest second as the plug-in prints it.
Minute minuteOf(const COleDateTime& time);

class ContestTimeline {
  public:
    // One QSO after AddData0: its time (none when the log gives none), its band, whether the
    // plug-in stored it, and the result table GetResult0 returned after it (none when that text
    // could not be read: the figures before it stand).
    void record(const std::optional<COleDateTime>& time, std::string_view band, bool stored,
                const std::optional<ResultTable>& result);

    struct Qso {
        Minute minute = 0;
        std::int32_t score = 0; // the score line after this QSO
        std::uint16_t band = 0; // index into bands()
        bool stored = false;
        bool timed = false;
    };
    // A band row of the result that differs from the one before, from QSO `qso` on.
    struct RowChange {
        std::uint32_t qso = 0;
        std::uint16_t band = 0;
        std::int32_t qsos = 0;
        std::int32_t points = 0;
        std::int32_t multipliers = 0;
    };

    const std::vector<Qso>& qsos() const { return qsos_; }
    const std::vector<RowChange>& rowChanges() const { return changes_; }
    // Every band text met, of QSOs and of result rows, in the order first met.
    const std::vector<std::string>& bands() const { return bands_; }

    std::size_t stored() const { return stored_; }
    std::size_t withoutTime() const { return qsos_.size() - timed_; }
    std::optional<Minute> first() const { return first_; }
    std::optional<Minute> last() const { return last_; }
    // No QSO has an earlier time than the timed QSO before it in the log.
    bool inTimeOrder() const { return inTimeOrder_; }
    std::size_t unreadableResults() const { return unreadable_; }

  private:
    std::uint16_t bandIndex(std::string_view band);

    std::vector<Qso> qsos_;
    std::vector<RowChange> changes_;
    std::vector<std::string> bands_;
    std::unordered_map<std::string, std::uint16_t> bandIndexes_;
    // The last figures of each band's row, by band index; qsos -1 before the row appears.
    std::vector<RowChange> current_;
    std::int32_t score_ = 0;
    std::size_t stored_ = 0;
    std::size_t timed_ = 0;
    std::optional<Minute> first_;
    std::optional<Minute> last_;
    std::optional<Minute> previous_;
    bool inTimeOrder_ = true;
    std::size_t unreadable_ = 0;
};

} // namespace ubaspring::report
