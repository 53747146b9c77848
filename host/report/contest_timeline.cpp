#include "host/report/contest_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ubaspring::report {

Minute minuteOf(const COleDateTime& time) {
    const double seconds = std::round(time.m_dt * 86400.0);
    return static_cast<Minute>(std::floor(seconds / 60.0));
}

std::uint16_t ContestTimeline::bandIndex(std::string_view band) {
    const auto found = bandIndexes_.find(std::string(band));
    if (found != bandIndexes_.end()) {
        return found->second;
    }
    // A log of endless made-up band texts shares the last index among the rest.
    constexpr std::size_t kMostBands = std::numeric_limits<std::uint16_t>::max();
    if (bands_.size() == kMostBands) {
        return static_cast<std::uint16_t>(kMostBands - 1);
    }
    const auto index = static_cast<std::uint16_t>(bands_.size());
    bands_.emplace_back(band);
    bandIndexes_.emplace(band, index);
    RowChange none;
    none.band = index;
    none.qsos = -1;
    current_.push_back(none);
    return index;
}

void ContestTimeline::record(const std::optional<COleDateTime>& time, std::string_view band,
                             bool stored, const std::optional<ResultTable>& result) {
    const auto number = static_cast<std::uint32_t>(qsos_.size());
    Qso qso;
    qso.band = bandIndex(band);
    qso.stored = stored;
    stored_ += stored ? 1 : 0;
    if (time) {
        qso.timed = true;
        qso.minute = minuteOf(*time);
        ++timed_;
        first_ = std::min(first_.value_or(qso.minute), qso.minute);
        last_ = std::max(last_.value_or(qso.minute), qso.minute);
        inTimeOrder_ = inTimeOrder_ && qso.minute >= previous_.value_or(qso.minute);
        previous_ = qso.minute;
    }
    if (result) {
        score_ = result->score.score;
        for (const ResultRow& row : result->bands) {
            RowChange& now = current_[bandIndex(row.label)];
            if (now.qsos != row.qsos || now.points != row.points ||
                now.multipliers != row.multipliers) {
                now.qso = number;
                now.qsos = row.qsos;
                now.points = row.points;
                now.multipliers = row.multipliers;
                changes_.push_back(now);
            }
        }
    } else {
        ++unreadable_;
    }
    qso.score = score_;
    qsos_.push_back(qso);
}

} // namespace ubaspring::report
