#pragma once

// The contest as the replay went, QSO by QSO: when each QSO was made, on which band, its texts,
// what the plug-in answered about it (its call check before it was added, whether it stored it,
// how far err.txt had grown after it), and the plug-in's own figures at the points the charts
// need. The result is asked for at the end of each step of a date's hours (at most once per
// minute, and at the end), never after every QSO: each result rewrites the settings key
// "Claimed", which is what a result costs.

#include "host/qso_fields.h"
#include "host/report/result_table.h"
#include "platform/date_time.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ubaspring::report {

// Minutes since 1899-12-30 00:00, the origin of the plug-in's day counts.
using Minute = std::int64_t;

inline constexpr Minute kMinutesPerDay = 1440;

// The minute a QSO was worked, after rounding its day count to the nearest second as the plug-in
// prints it; none for a QSO without a valid date and time, which the replay leaves in its place
// in the file as it does a QSO without a time.
std::optional<Minute> workedMinute(const std::optional<COleDateTime>& time);

// The day a minute falls on, and the floor of a division for minutes before day zero.
Minute floorDivide(Minute a, Minute b);
inline Minute dayOf(Minute minute) {
    return floorDivide(minute, kMinutesPerDay);
}

// The whole hours around first..last: from the hour of first to the end of the hour of last.
struct HourAxis {
    Minute start = 0;
    Minute end = 60;
};
HourAxis hourAxis(Minute first, Minute last);

// How many of the plug-in's results a date's charts take at most, and how many a log's charts
// take at most in all, unless that leaves a date fewer than kFewestPointsPerDate: a log of a
// few contest parts keeps every date's steps short, a log of many dates gets longer ones.
inline constexpr Minute kMostPointsPerDate = 24;
inline constexpr Minute kMostPointsPerLog = 480;
inline constexpr Minute kFewestPointsPerDate = 4;

// The most steps a date gets in a log of this many dates.
Minute pointsPerDate(std::size_t dates);

// The hours of an axis widened to whole steps (from midnight, for steps longer than an hour).
HourAxis stepAxis(HourAxis axis, Minute step);

// The step of a date whose QSOs fall from first to last: the shortest of 5, 10, 15, 20, 30 and
// 60 minutes and 2, 3, 4, 6, 12 and 24 hours that gives its hours, widened to whole steps, at
// most `most` steps. Each divides an hour or a day, so the steps of a date line up with its hours.
Minute pointStep(Minute first, Minute last, Minute most = kMostPointsPerDate);

// Charts are drawn for a log of at most this many dates: a general log of years is no contest,
// and its charts would make a page of gigabytes. Beyond it the result is asked only at the end.
inline constexpr std::size_t kMostChartedDates = 100;

class ContestTimeline {
  public:
    // Before the replay: one QSO to come, so that each date's step is known before it starts.
    void plan(const std::optional<COleDateTime>& time);

    // Before the QSO is handed to the plug-in: whether the figures of the step before it are due
    // now (the step of the QSO before has ended and no result has been taken since); never for
    // a log of more dates than are charted.
    bool pointDue(const std::optional<COleDateTime>& time) const;
    // The plug-in's result now, taken because a point was due or at the end (none when its text
    // could not be read: the figures before stand).
    void recordPoint(const std::optional<ResultTable>& result);

    // One QSO after AddData0: the call check's answer before it, whether the plug-in stored it,
    // and the size of err.txt after it (none when unknown).
    void add(const QsoFields& qso, int check, bool stored, std::optional<std::uint64_t> errorLog);

    struct Qso {
        Minute minute = 0;
        std::uint32_t texts = 0;       // where its texts start in texts()
        std::uint64_t errorLogEnd = 0; // the size of err.txt after it
        std::uint16_t band = 0;        // index into bands()
        std::int8_t check = -1;        // the call check's answer before it was added
        bool stored = false;
        bool timed = false;
    };
    // The figures of one band row of a result.
    struct BandFigures {
        std::uint16_t band = 0;
        std::int32_t qsos = 0;
        std::int32_t points = 0;
        std::int32_t multipliers = 0;
    };
    // The plug-in's figures at the end of a step, or at the end of the contest.
    struct Point {
        Minute end = 0; // the step's end; the contest's end for the last point
        std::int32_t score = 0;
        std::uint32_t rows = 0; // where its band rows start in rows()
        std::uint32_t rowCount = 0;
    };

    const std::vector<Qso>& qsos() const { return qsos_; }
    const std::vector<Point>& points() const { return points_; }
    const std::vector<BandFigures>& rows() const { return rows_; }
    // Every band text met, of QSOs and of result rows, in the order first met.
    const std::vector<std::string>& bands() const { return bands_; }

    // The texts of a QSO: call, mode, report sent, exchange sent, report received, exchange
    // received, DXCC prefix.
    enum Text { Call, Mode, RstSent, ExchangeSent, RstReceived, ExchangeReceived, Prefix };
    std::string_view text(const Qso& qso, Text which) const;

    // The step of the charts on the day of a minute.
    Minute stepOn(Minute day) const;
    // Whether the log's dates are few enough to be charted.
    bool charted() const { return days_.size() <= kMostChartedDates; }

    std::optional<Minute> first() const { return first_; }
    std::optional<Minute> last() const { return last_; }
    std::size_t unreadableResults() const { return unreadable_; }
    // Before the first QSO: the size of err.txt then (none when unknown).
    void startErrorLog(std::optional<std::uint64_t> size);
    // The size of err.txt before the first QSO, when its growth was followed QSO by QSO.
    std::optional<std::uint64_t> errorLogStart() const;

  private:
    std::uint16_t bandIndex(std::string_view band);
    void appendText(std::string_view text);

    std::map<Minute, std::pair<Minute, Minute>> days_; // planned: each day's first and last minute
    std::vector<Qso> qsos_;
    std::vector<Point> points_;
    std::vector<BandFigures> rows_;
    std::string texts_;
    std::vector<std::string> bands_;
    std::unordered_map<std::string, std::uint16_t> bandIndexes_;
    std::optional<Minute> pendingEnd_; // the end of the step of the last timed QSO, while due
    std::size_t sincePoint_ = 0;       // QSOs added since the last point
    std::int32_t score_ = 0;
    std::vector<BandFigures> current_;
    std::optional<Minute> first_;
    std::optional<Minute> last_;
    std::size_t unreadable_ = 0;
    std::uint64_t errorLogStart_ = 0;
    bool errorLogKnown_ = false;
};

} // namespace ubaspring::report
