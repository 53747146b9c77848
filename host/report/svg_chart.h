#pragma once

// Charts over the contest's hours as inline SVG: figures as lines, the rate as stacked bars.
// Each band keeps one look on every chart: a colour from a palette that colour-blind readers
// tell apart, a dash pattern, a marker shape and a bar pattern, so that no band is told from
// another by colour alone.

#include "host/report/time_series.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ubaspring::report {

// The look of a line or of a stack of bars: a band's position in the result, or the score.
inline constexpr std::size_t kScoreLook = static_cast<std::size_t>(-1);

struct ChartLine {
    FigureLine figure;
    std::size_t look = kScoreLook;
};

struct Chart {
    std::string id;    // unique in the page: names the chart's patterns
    std::string title; // read out by screen readers
    TimeSpans spans;   // of the lines
    std::vector<ChartLine> lines;
    const RateBars* bars = nullptr; // drawn behind the lines, on an axis of their own
};

// An <svg> element, scaled to the width of its container.
std::string svgChart(const Chart& chart);

// A small <svg> sample of a line's or a bar's look, for a legend.
std::string lineSample(std::size_t look);
std::string barSample(const std::string& chartId, std::size_t look);
std::string rejectedBarSample(const std::string& chartId);

// "HH:MM" of a minute.
std::string clockText(Minute minute);

} // namespace ubaspring::report
