// The replay recorded QSO by QSO, and cut into spans of time for the charts.
#include "host/report/contest_timeline.h"
#include "host/report/time_series.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ubaspring::report {
namespace {

// 2025-03-09 00:00 as a day count, and a minute of that day as the plug-in's date-time value.
constexpr double kDay = 45725.0;
constexpr Minute kMidnight = 45725 * 1440;

COleDateTime at(int hour, int minute) {
    return COleDateTime{kDay + (hour * 60 + minute) / 1440.0, 0};
}

ResultTable result(std::vector<ResultRow> bands, std::int32_t score) {
    ResultTable table;
    table.bands = std::move(bands);
    table.score.score = score;
    return table;
}

using Values = std::vector<std::optional<std::int32_t>>;

// 80m at 07:01 (stored), 40m at 07:03 (rejected), 2m at 07:12 (stored), 80m without a time
// (stored, a repeat that brings nothing), 80m at 07:25 (stored).
ContestTimeline sampleTimeline() {
    ContestTimeline timeline;
    timeline.record(at(7, 1), "80m", true, result({{"80m", 1, 3, 1}}, 3));
    timeline.record(at(7, 3), "40m", false, result({{"80m", 1, 3, 1}}, 3));
    timeline.record(at(7, 12), "2m", true, result({{"80m", 1, 3, 1}, {"2m", 1, 3, 1}}, 12));
    timeline.record(std::nullopt, "80m", true, result({{"80m", 1, 3, 1}, {"2m", 1, 3, 1}}, 12));
    timeline.record(at(7, 25), "80m", true, result({{"80m", 2, 6, 2}, {"2m", 1, 3, 1}}, 27));
    return timeline;
}

TEST(ContestTimeline, KeepsOnlyTheRowsThatChange) {
    const ContestTimeline timeline = sampleTimeline();
    ASSERT_EQ(timeline.qsos().size(), 5u);
    EXPECT_EQ(timeline.stored(), 4u);
    EXPECT_EQ(timeline.withoutTime(), 1u);
    EXPECT_EQ(timeline.first(), kMidnight + 7 * 60 + 1);
    EXPECT_EQ(timeline.last(), kMidnight + 7 * 60 + 25);
    EXPECT_TRUE(timeline.inTimeOrder());
    EXPECT_EQ(timeline.qsos()[4].score, 27);

    // 80m appears, 2m appears, 80m grows: three changes.
    const auto& changes = timeline.rowChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].qso, 0u);
    EXPECT_EQ(timeline.bands()[changes[1].band], "2m");
    EXPECT_EQ(changes[1].qso, 2u);
    EXPECT_EQ(changes[2].qso, 4u);
    EXPECT_EQ(changes[2].multipliers, 2);
}

TEST(ContestTimeline, OrderTimesAndUnreadableResults) {
    ContestTimeline timeline;
    timeline.record(at(8, 0), "80m", true, result({{"80m", 1, 3, 1}}, 3));
    timeline.record(at(7, 59), "80m", true, std::nullopt);
    EXPECT_FALSE(timeline.inTimeOrder());
    EXPECT_EQ(timeline.unreadableResults(), 1u);
    EXPECT_EQ(timeline.qsos()[1].score, 3); // the figures before stand
    EXPECT_EQ(timeline.first(), kMidnight + 7 * 60 + 59);

    // 07:04:59.9999 is printed 0705 by the plug-in, and counts as 07:05 here.
    EXPECT_EQ(minuteOf(COleDateTime{kDay + (7 * 3600 + 4 * 60 + 59.9999) / 86400.0, 0}),
              kMidnight + 7 * 60 + 5);
}

struct SpanCase {
    Minute first;
    Minute last;
    Minute minutes;
    std::size_t most;
    Minute start;      // expected, unless length is 0
    Minute length;     // expected span length, or 0
    std::size_t count; // expected
};

TEST(TimeSpans, CoverTheLogOnRoundTimes) {
    for (const SpanCase& c : {
             SpanCase{421, 544, 10, 288, 420, 10, 13}, SpanCase{421, 421, 10, 288, 420, 10, 1},
             SpanCase{0, 1439 * 7, 10, 288, 0, 40, 252}, // a week: 40-minute spans
             SpanCase{-25, 5, 10, 288, -30, 10, 4},      // before 1899-12-30
             SpanCase{100, 1000100, 1, 720, 0, 0, 0}, // years of a general log: any fitting length
             SpanCase{-657434LL * 1440, 2958466LL * 1440 - 1, 1, 720, 0, 0, 0}, // 0100 to 9999
         }) {
        const TimeSpans spans = spansCovering(c.first, c.last, c.minutes, c.most);
        if (c.length != 0) {
            EXPECT_EQ(spans.minutes, c.length) << c.first << ".." << c.last;
            EXPECT_EQ(spans.start, c.start);
            EXPECT_EQ(spans.count, c.count);
        }
        EXPECT_LE(spans.count, c.most);
        EXPECT_LE(spans.start, c.first);
        EXPECT_GT(spans.end(), c.last);
        EXPECT_EQ(spans.start % spans.minutes, 0);
        EXPECT_EQ(spans.minutes % c.minutes, 0);
    }
}

TEST(TimeSeries, RateBarsAndFiguresPerSpan) {
    const ContestTimeline timeline = sampleTimeline();
    const TimeSpans spans = spansCovering(*timeline.first(), *timeline.last(), 10, 288);
    ASSERT_EQ(spans.count, 3u); // 07:00, 07:10, 07:20

    const RateBars bars = rateBars(timeline, spans, {"80m", "2m"});
    EXPECT_EQ(bars.bands, (std::vector<std::string>{"80m", "2m"}));
    EXPECT_EQ(bars.stored[0], (std::vector<std::int32_t>{1, 0, 1}));
    EXPECT_EQ(bars.stored[1], (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(bars.rejected, (std::vector<std::int32_t>{1, 0, 0}));

    EXPECT_EQ(scoreLine(timeline, spans).values, (Values{3, 12, 27}));
    const BandLines lines = bandLines(timeline, spans, {"80m", "2m"});
    EXPECT_EQ(lines.multipliers[0].values, (Values{1, 1, 2}));
    EXPECT_EQ(lines.points[1].values, (Values{std::nullopt, 3, 3})); // none before 2m appears

    // Minute spans: a span without a QSO carries the figure of the span before.
    const TimeSpans minutes = spansCovering(*timeline.first(), *timeline.last(), 1, 720);
    const FigureLine score = scoreLine(timeline, minutes);
    ASSERT_EQ(score.values.size(), 25u);
    EXPECT_EQ(score.values[0], 3);
    EXPECT_EQ(score.values[10], 3);
    EXPECT_EQ(score.values[11], 12);
    EXPECT_EQ(score.values[24], 27);
}

} // namespace
} // namespace ubaspring::report
