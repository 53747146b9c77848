/*
 * Records the replay compactly so that the report can be drawn from it later. plan must see every
 * QSO before the first add, because stepOn reads the days in days_ and their count. Each QSO is
 * then stored with its texts NUL-joined in one shared string and its band as an index into bands_.
 * pointDue and recordPoint snapshot the plug-in's figures at step ends, and each point slices its
 * band rows out of rows_.
 */
#include "host/report/contest_timeline.h"

#include "host/time_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ubaspring::report {
namespace {

constexpr char kTextEnd = '\0';

} // namespace

// Flooring rather than truncating keeps a time just before day zero in the minute before zero
// instead of minute zero.
std::optional<Minute> workedMinute(const std::optional<COleDateTime>& time) {
    const std::optional<std::int64_t> seconds = workedAt(time);
    return seconds ? std::optional(floorDivide(*seconds, 60)) : std::nullopt;
}

// C++ division truncates toward zero, so one is subtracted when there is a remainder and the signs
// differ: -1 / 60 gives 0, and the result becomes -1.
Minute floorDivide(Minute a, Minute b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// The axis runs from the first hour to the end of the last: first 605 and last 725 give 600..780.
HourAxis hourAxis(Minute first, Minute last) {
    return {floorDivide(first, 60) * 60, (floorDivide(last, 60) + 1) * 60};
}

// The log's 480 points are shared among its dates and kept within 4..24 each: 1 date gives 24, 30
// give 16 and 200 give 4. Zero dates count as one.
Minute pointsPerDate(std::size_t dates) {
    const Minute shared = kMostPointsPerLog / static_cast<Minute>(std::max<std::size_t>(dates, 1));
    return std::clamp(shared, kFewestPointsPerDate, kMostPointsPerDate);
}

// The end is rounded up as the negated floor of its negation: 780 with a step of 120 becomes 840.
HourAxis stepAxis(HourAxis axis, Minute step) {
    return {floorDivide(axis.start, step) * step, -floorDivide(-axis.end, step) * step};
}

// With first 600 and last 1379 the axis is 600..1380, or 780 minutes. Steps of 5 to 30 give 156
// down to 26 points, so 60, with 13 points, is chosen.
Minute pointStep(Minute first, Minute last, Minute most) {
    constexpr std::array<Minute, 12> kSteps = {5,   10,  15,  20,  30,  60,
                                               120, 180, 240, 360, 720, 1440};
    for (const Minute step : kSteps) {
        const HourAxis axis = stepAxis(hourAxis(first, last), step);
        if ((axis.end - axis.start) / step <= most) {
            return step;
        }
    }
    return kSteps.back();
}

void ContestTimeline::plan(const std::optional<COleDateTime>& time) {
    const std::optional<Minute> worked = workedMinute(time);
    if (!worked) {
        return;
    }
    const Minute minute = *worked;
    // A new day starts with the minute as both its first and its last.
    const auto [entry, added] = days_.try_emplace(dayOf(minute), minute, minute);
    if (!added) {
        entry->second.first = std::min(entry->second.first, minute);
        entry->second.second = std::max(entry->second.second, minute);
    }
}

Minute ContestTimeline::stepOn(Minute day) const {
    const auto found = days_.find(day);
    // A day that plan never saw gets one step for the whole day.
    return found == days_.end()
               ? kMinutesPerDay
               : pointStep(found->second.first, found->second.second, pointsPerDate(days_.size()));
}

bool ContestTimeline::pointDue(const std::optional<COleDateTime>& time) const {
    const std::optional<Minute> minute = workedMinute(time);
    // sincePoint_ > 0 keeps a second result from being taken when no QSO came after the last one.
    return charted() && sincePoint_ > 0 && pendingEnd_ && minute && *minute >= *pendingEnd_;
}

void ContestTimeline::recordPoint(const std::optional<ResultTable>& result) {
    if (result) {
        score_ = result->score.score;
        current_.clear();
        for (const ResultRow& row : result->bands) {
            current_.push_back({bandIndex(row.label), row.qsos, row.points, row.multipliers});
        }
    } else {
        // score_ and current_ keep the last readable figures, so this point repeats them.
        ++unreadable_;
    }
    Point point;
    point.score = score_;
    point.rows = static_cast<std::uint32_t>(rows_.size());
    point.rowCount = static_cast<std::uint32_t>(current_.size());
    // The rows are copied at every point, so each point's slice stays as it was.
    rows_.insert(rows_.end(), current_.begin(), current_.end());
    if (pendingEnd_) {
        point.end = *pendingEnd_;
    }
    points_.push_back(point);
    sincePoint_ = 0;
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
    return index;
}

void ContestTimeline::appendText(std::string_view text) {
    // A text ends at its first NUL, as the plug-in reads it.
    texts_.append(text.substr(0, text.find(kTextEnd)));
    // text relies on this terminator to step from one text to the next.
    texts_.push_back(kTextEnd);
}

void ContestTimeline::startErrorLog(std::optional<std::uint64_t> size) {
    errorLogKnown_ = size.has_value();
    errorLogStart_ = size.value_or(0);
}

std::optional<std::uint64_t> ContestTimeline::errorLogStart() const {
    return errorLogKnown_ ? std::optional<std::uint64_t>(errorLogStart_) : std::nullopt;
}

std::string_view ContestTimeline::text(const Qso& qso, Text which) const {
    std::size_t at = qso.texts;
    for (int skip = 0; skip < static_cast<int>(which); ++skip) {
        // Passes `which` terminators to reach the wanted text in the order of add's list.
        at = texts_.find(kTextEnd, at) + 1;
    }
    const std::size_t end = texts_.find(kTextEnd, at);
    return std::string_view(texts_).substr(at, end - at);
}

void ContestTimeline::add(const QsoFields& fields, int check, bool stored,
                          std::optional<std::uint64_t> errorLog) {
    Qso qso;
    qso.band = bandIndex(fields.band);
    qso.stored = stored;
    // Clamping keeps the answer within the range of int8_t.
    qso.check = static_cast<std::int8_t>(std::clamp(check, -1, 100));
    qso.texts = static_cast<std::uint32_t>(texts_.size());
    for (const std::string* text :
         {&fields.call, &fields.mode, &fields.rstSent, &fields.exchangeSent, &fields.rstReceived,
          &fields.exchangeReceived, &fields.prefix}) {
        appendText(*text);
    }
    if (errorLog && errorLogKnown_) {
        qso.errorLogEnd = *errorLog;
    } else {
        // Once one size is missing, the growth of err.txt is no longer known for the rest of the
        // replay, and errorLogStart gives none.
        errorLogKnown_ = false;
    }
    if (const std::optional<Minute> minute = workedMinute(fields.time)) {
        qso.timed = true;
        qso.minute = *minute;
        first_ = std::min(first_.value_or(qso.minute), qso.minute);
        last_ = std::max(last_.value_or(qso.minute), qso.minute);
        const Minute step = stepOn(dayOf(qso.minute));
        // The end of the QSO's step: minute 605 with a step of 60 gives 660. A QSO without a time
        // leaves the end unchanged.
        pendingEnd_ = (floorDivide(qso.minute, step) + 1) * step;
    }
    ++sincePoint_;
    qsos_.push_back(qso);
}

} // namespace ubaspring::report
