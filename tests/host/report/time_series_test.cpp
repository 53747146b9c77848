// The replay recorded QSO by QSO with the plug-in's figures at the end of each step, and cut
// into the page's sections: one per date, with its own hours, bars and rates.
#include "host/report/contest_timeline.h"
#include "host/report/qso_fates.h"
#include "host/report/time_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace ubaspring::report {
namespace {

// 2025-03-09 00:00 as a day count, and a minute of that day as the plug-in's date-time value.
constexpr double kDay = 45725.0;
constexpr Minute kMidnight = 45725 * 1440;

COleDateTime at(int hour, int minute, int days = 0) {
    return COleDateTime{kDay + days + (hour * 60 + minute) / 1440.0, 0};
}

ResultTable result(std::vector<ResultRow> bands, std::int32_t score) {
    ResultTable table;
    table.bands = std::move(bands);
    table.score.score = score;
    return table;
}

QsoFields qso(std::optional<COleDateTime> time, std::string band) {
    QsoFields fields;
    fields.time = time;
    fields.band = std::move(band);
    fields.call = "ON4ABC";
    return fields;
}

using Values = std::vector<std::optional<std::int32_t>>;

TEST(ContestTimeline, StepsDivideTheHoursOfADate) {
    struct Case {
        Minute first, last, most, step;
    };
    for (const Case& c : {Case{421, 544, 24, 10}, // 07:01 to 09:04 in 07:00 to 10:00
                          Case{420, 659, 24, 10}, // a whole part: 4 hours, 24 steps
                          Case{0, 1439, 24, 60},  // a whole day
                          Case{0, 300, 24, 15},   // 6 hours
                          Case{600, 600, 24, 5},  // one QSO
                          Case{421, 544, 4, 60},  // a log of many dates: fewer steps a date
                          Case{0, 1439, 7, 240},  // from midnight, in steps of 4 hours
                          Case{500, 1000, 4, 180}}) {
        EXPECT_EQ(pointStep(c.first, c.last, c.most), c.step) << c.first << ".." << c.last;
        const HourAxis axis = stepAxis(hourAxis(c.first, c.last), c.step);
        EXPECT_LE(axis.start, c.first);
        EXPECT_GT(axis.end, c.last);
        EXPECT_LE((axis.end - axis.start) / c.step, c.most);
        EXPECT_EQ(axis.start % c.step, 0);
        EXPECT_EQ(kMinutesPerDay % c.step, 0);
    }
    // Contest parts keep the finest steps; a log of many dates shares a budget.
    EXPECT_EQ(pointsPerDate(1), kMostPointsPerDate);
    EXPECT_EQ(pointsPerDate(4), kMostPointsPerDate);
    EXPECT_EQ(pointsPerDate(63), 7);
    EXPECT_EQ(pointsPerDate(1000), kFewestPointsPerDate);
}

// 80m at 07:01 (stored), 40m at 07:03 (rejected), 2m at 07:12 (stored), 80m without a time
// (stored), 80m at 07:25 (stored), and on the next Sunday 2m at 08:30. The results are asked
// only where the recorder says a point is due, and once at the end.
ContestTimeline sampleTimeline() {
    const std::vector<QsoFields> qsos = {qso(at(7, 1), "80m"),  qso(at(7, 3), "40m"),
                                         qso(at(7, 12), "2m"),  qso(std::nullopt, "80m"),
                                         qso(at(7, 25), "80m"), qso(at(8, 30, 7), "2m")};
    const std::vector<ResultTable> results = {
        result({{"80m", 1, 3, 1}}, 3),                   // after 07:03, before 07:12
        result({{"80m", 1, 3, 1}, {"2m", 1, 3, 1}}, 12), // after the QSO without a time
        result({{"80m", 2, 6, 2}, {"2m", 1, 3, 1}}, 27), // at the end of the first date
        result({{"80m", 2, 6, 2}, {"2m", 2, 6, 1}}, 36), // at the end
    };
    const std::vector<bool> stored = {true, false, true, true, true, true};
    ContestTimeline timeline;
    for (const QsoFields& q : qsos) {
        timeline.plan(q.time);
    }
    std::size_t asked = 0;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        if (timeline.pointDue(qsos[i].time)) {
            timeline.recordPoint(results.at(asked++));
        }
        timeline.add(qsos[i], 1, stored[i], std::nullopt);
    }
    EXPECT_EQ(asked, 3u);
    timeline.recordPoint(results.at(asked));
    return timeline;
}

TEST(ContestTimeline, AsksForTheResultOncePerStepWithQsosAndAtTheEnd) {
    const ContestTimeline timeline = sampleTimeline();
    ASSERT_EQ(timeline.qsos().size(), 6u);
    const auto& qsos = timeline.qsos();
    EXPECT_EQ(std::count_if(qsos.begin(), qsos.end(), [](const auto& qso) { return qso.stored; }),
              5);
    EXPECT_EQ(std::count_if(qsos.begin(), qsos.end(), [](const auto& qso) { return !qso.timed; }),
              1);
    EXPECT_EQ(timeline.first(), kMidnight + 7 * 60 + 1);
    EXPECT_EQ(timeline.last(), kMidnight + 7 * 1440 + 8 * 60 + 30);
    // Each point at the end of the step of the QSO before it: 07:05, 07:15, 07:30, 08:35.
    std::vector<Minute> ends;
    for (const auto& point : timeline.points()) {
        ends.push_back(point.end);
    }
    EXPECT_EQ(ends, (std::vector<Minute>{kMidnight + 425, kMidnight + 435, kMidnight + 450,
                                         kMidnight + 7 * 1440 + 515}));
    EXPECT_EQ(timeline.points()[2].score, 27);
    EXPECT_EQ(timeline.text(timeline.qsos()[0], ContestTimeline::Call), "ON4ABC");
}

// A general log of years is no contest: its result is asked for only at the end.
TEST(ContestTimeline, ALogOfMoreDatesThanAreChartedAsksOnlyAtTheEnd) {
    ContestTimeline timeline;
    std::vector<QsoFields> qsos;
    for (std::size_t day = 0; day <= kMostChartedDates; ++day) {
        qsos.push_back(qso(at(7, 0, static_cast<int>(day)), "80m"));
        timeline.plan(qsos.back().time);
    }
    for (const QsoFields& q : qsos) {
        EXPECT_FALSE(timeline.pointDue(q.time));
        timeline.add(q, 1, true, std::nullopt);
    }
    EXPECT_FALSE(timeline.charted());
    EXPECT_TRUE(timeline.points().empty());
}

TEST(TimeSeries, EachDateHasItsOwnHoursBarsAndFigures) {
    const ContestTimeline timeline = sampleTimeline();
    QsoFates fates;
    for (const auto& q : timeline.qsos()) {
        fates.qsos.push_back({q.stored ? Fate::Counted : Fate::Rejected, kNoQso, 0, kNoQso});
    }
    const Sections sections = dateSections(timeline);
    ASSERT_EQ(sections.dates.size(), 2u);
    EXPECT_EQ(sections.untimed, (std::vector<std::uint32_t>{3}));
    const DateSection& first = sections.dates[0];
    EXPECT_EQ(first.axis.start, kMidnight + 7 * 60);
    EXPECT_EQ(first.axis.end, kMidnight + 8 * 60);
    EXPECT_EQ(first.barMinutes, 10);
    EXPECT_EQ(first.step, 5);

    const RateBars bars =
        rateBars(timeline, fates, first, sectionBands(timeline, fates, first, {"80m", "2m"}));
    ASSERT_EQ(bars.spans.count, 6u);
    EXPECT_EQ(bars.counted[0], (std::vector<std::int32_t>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(bars.counted[1], (std::vector<std::int32_t>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(bars.others, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0}));

    // Steps of 5 minutes from 07:00; none after the date's last figure.
    EXPECT_EQ(scoreLine(timeline, first).values,
              (Values{3, 3, 12, 12, 12, 27, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt}));
    const BandLines lines = bandLines(timeline, first, {"80m", "2m"});
    EXPECT_EQ(lines.points[1].values[1], std::nullopt); // none before 2m appears
    EXPECT_EQ(lines.points[1].values[2], 3);

    // The second date goes on from the first's figures, on its own hours.
    const DateSection& second = sections.dates[1];
    EXPECT_EQ(second.axis.start, kMidnight + 7 * 1440 + 8 * 60);
    const FigureLine score = scoreLine(timeline, second);
    EXPECT_EQ(score.before, 27);
    EXPECT_EQ(score.values[6], 36);
    EXPECT_EQ(bandLines(timeline, second, {"80m", "2m"}).multipliers[1].before, 1);
}

TEST(TimeSeries, AQsoWithoutAValidDateStandsWithThoseWithoutATime) {
    // A QSO whose date is not valid is replayed where the file has it, between two QSOs of the
    // same date: it is no QSO of day zero, and that date stays one section.
    ContestTimeline timeline;
    for (const auto& time : {at(7, 1), COleDateTime{0.0, 1}, at(8, 40)}) {
        timeline.plan(time);
        timeline.add(qso(time, "80m"), 1, true, std::nullopt);
    }
    const Sections sections = dateSections(timeline);
    EXPECT_EQ(sections.untimed, (std::vector<std::uint32_t>{1}));
    ASSERT_EQ(sections.dates.size(), 1u);
    const DateSection& date = sections.dates[0];
    EXPECT_EQ(date.day, kMidnight / kMinutesPerDay);
    EXPECT_EQ(date.qsos, (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(date.axis.start, kMidnight + 7 * 60);
    EXPECT_EQ(date.axis.end, kMidnight + 9 * 60);
}

TEST(TimeSeries, RatesPerHourAndBestStretches) {
    // QSOs that count at 07:00, 07:05 (x2), 07:09, 07:30, 07:59, 08:00, 08:04, 08:09, 08:10, and
    // one that does not at 08:05.
    ContestTimeline timeline;
    QsoFates fates;
    const std::vector<int> minutes = {0, 5, 5, 9, 30, 59, 60, 64, 65, 69, 70};
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        timeline.plan(at(7, minutes[i]));
        timeline.add(qso(at(7, minutes[i]), i % 2 == 0 ? "80m" : "2m"), 1, true, std::nullopt);
        fates.qsos.push_back({i == 8 ? Fate::Duplicate : Fate::Counted, kNoQso, 0, kNoQso});
    }
    const DateSection section = dateSections(timeline).dates.at(0);
    const HourRates rates =
        hourRates(timeline, fates, section, sectionBands(timeline, fates, section, {"80m"}));
    EXPECT_EQ(rates.bands, (std::vector<std::string>{"80m", "2m"})); // 2m counts without a row
    EXPECT_EQ(rates.hours, (std::vector<Minute>{kMidnight + 420, kMidnight + 480}));
    EXPECT_EQ(rates.counted[0], (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(rates.counted[1], (std::vector<std::int32_t>{2, 2}));

    struct Case {
        Minute minutes;
        Minute start;
        std::int32_t qsos;
    };
    for (const Case& c : {Case{60, kMidnight + 425, 7}, Case{10, kMidnight + 420, 4}}) {
        const BestStretch best = bestStretch(countedMinutes(timeline, fates, section), c.minutes);
        EXPECT_EQ(best.start, c.start) << c.minutes;
        EXPECT_EQ(best.qsos, c.qsos) << c.minutes;
    }
}

} // namespace
} // namespace ubaspring::report
