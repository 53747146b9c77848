#pragma once

// The contest cut into the sections of the page, one per date, each with its own hours: the rate
// as QSOs per bar of a fixed width, per hour and in the best stretches, and the plug-in's
// figures (the score, each band's points and multipliers) at the end of each step. Everything is
// taken in time order, so nothing depends on the order of the log file.

#include "host/report/contest_timeline.h"
#include "host/report/qso_fates.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ubaspring::report {

// count spans of `minutes` each, the first starting at `start`.
struct TimeSpans {
    Minute start = 0;
    Minute minutes = 10;
    std::size_t count = 0;

    Minute end() const { return start + minutes * static_cast<Minute>(count); }
    // The span a minute falls in; none outside.
    std::optional<std::size_t> indexOf(Minute minute) const;
};

// The width of the rate bars: 10 minutes on a date whose hours span up to 6 hours (a contest
// part's 4), else 60.
inline constexpr Minute kShortBar = 10;
inline constexpr Minute kLongBar = 60;
inline constexpr Minute kShortBarsUpTo = 360;

struct DateSection {
    Minute day = 0;
    HourAxis axis;
    Minute step = 60;                // between the plug-in's figures
    Minute barMinutes = 10;          // the width of a rate bar
    std::vector<std::uint32_t> qsos; // its QSOs, in time order
};

struct Sections {
    std::vector<DateSection> dates;     // in date order
    std::vector<std::uint32_t> untimed; // the QSOs without a date and time
};

Sections dateSections(const ContestTimeline& timeline);

// QSOs per bar: those that count per band, and the others.
struct RateBars {
    TimeSpans spans;
    std::vector<std::string> bands;                 // bandOrder, then any other band that counts
    std::vector<std::vector<std::int32_t>> counted; // [band][span]
    std::vector<std::int32_t> others;               // [span]: rejected or scoring nothing
};

// One figure at the end of each step (the plug-in's result taken then, else the step before's);
// `before` is its value when the section starts (none before it first appears).
struct FigureLine {
    std::string name;
    std::optional<std::int32_t> before;
    std::vector<std::optional<std::int32_t>> values; // [span]
};

struct BandLines {
    std::vector<FigureLine> points;
    std::vector<FigureLine> multipliers;
};

// QSOs that count per hour of a section, per band.
struct HourRates {
    std::vector<std::string> bands;                 // as in the bars
    std::vector<Minute> hours;                      // the start of each hour
    std::vector<std::vector<std::int32_t>> counted; // [hour][band]
};

// The stretch of `minutes` with the most QSOs that count, from the minute of its first QSO; the
// earliest of equals.
struct BestStretch {
    Minute start = 0;
    std::int32_t qsos = 0;
};

// The spans of a section's figures: its steps over its hours.
TimeSpans stepSpans(const DateSection& section);

// The bands of a section's bars and rates, and where each band of the timeline is among them.
struct SectionBands {
    std::vector<std::string> bands; // bandOrder, then any other band that counts in the section
    std::vector<int> positions;     // by band of the timeline; -1 for one not among them
};

// bandOrder: the band rows of the final result, in its order.
SectionBands sectionBands(const ContestTimeline& timeline, const QsoFates& fates,
                          const DateSection& section, const std::vector<std::string>& bandOrder);
// The minutes of a section's QSOs that count, in the order of the replay.
std::vector<Minute> countedMinutes(const ContestTimeline& timeline, const QsoFates& fates,
                                   const DateSection& section);

RateBars rateBars(const ContestTimeline& timeline, const QsoFates& fates,
                  const DateSection& section, const SectionBands& bands);
HourRates hourRates(const ContestTimeline& timeline, const QsoFates& fates,
                    const DateSection& section, const SectionBands& bands);
// counted: countedMinutes of the section.
BestStretch bestStretch(const std::vector<Minute>& counted, Minute minutes);
FigureLine scoreLine(const ContestTimeline& timeline, const DateSection& section);
BandLines bandLines(const ContestTimeline& timeline, const DateSection& section,
                    const std::vector<std::string>& bandOrder);

} // namespace ubaspring::report
