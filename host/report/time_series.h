#pragma once

// The timeline cut into equal spans of time for the charts: the rate as QSOs per span, and the
// plug-in's figures (the score, each band's points and multipliers) at the end of each span.

#include "host/report/contest_timeline.h"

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

// Spans of `minutes`, or a whole multiple of it where more than `most` spans would be needed,
// covering first..last and starting on a multiple of their length.
TimeSpans spansCovering(Minute first, Minute last, Minute minutes, std::size_t most);

// QSOs per span: the stored ones per band of the result table, and the rejected ones.
struct RateBars {
    TimeSpans spans;
    std::vector<std::string> bands;                // the bands of stored QSOs, in result order
    std::vector<std::vector<std::int32_t>> stored; // [band][span]
    std::vector<std::int32_t> rejected;            // [span]
};

// One figure at the end of each span (the value after the last QSO of the log that falls in it,
// else the span before's); none before the figure first appears.
struct FigureLine {
    std::string name;
    std::vector<std::optional<std::int32_t>> values; // [span]
};

struct BandLines {
    std::vector<FigureLine> points;
    std::vector<FigureLine> multipliers;
};

// bandOrder: the band rows of the final result, in its order.
RateBars rateBars(const ContestTimeline& timeline, const TimeSpans& spans,
                  const std::vector<std::string>& bandOrder);
FigureLine scoreLine(const ContestTimeline& timeline, const TimeSpans& spans);
BandLines bandLines(const ContestTimeline& timeline, const TimeSpans& spans,
                    const std::vector<std::string>& bandOrder);

} // namespace ubaspring::report
