/*
 * Draws the report's charts as inline SVG text: lines of figures against a shared time axis on the
 * left value scale, and optionally stacked per-band rate bars on a right-hand scale drawn behind
 * them. Each band is told apart by a Look (colour, tint, dash, marker, bar pattern) chosen by
 * index, with a separate look for the score line and rejected QSOs. Coordinates come from a fixed
 * view box: TimeAxis maps minutes to x, and scaleFor picks round value maxima that both the axes
 * and the plotted heights divide by. The line and bar samples build legend keys in the same looks,
 * so the page's legend matches the chart.
 */
#include "host/report/svg_chart.h"

#include "host/report/html_text.h"
#include "platform/date_time.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace ubaspring::report {
namespace {

// Colours of the Okabe-Ito palette, told apart with the common forms of colour blindness; each
// with a light tint for bars, a dash pattern and a marker.
struct Look {
    // The stroke and marker colour; tint fills the bar pattern's background.
    const char* colour;
    const char* tint;
    // An SVG stroke-dasharray, empty for a solid line.
    const char* dash;
    const char* marker; // circle, square, triangle, diamond
    const char* bar;    // solid, hatch, dots, cross
};

// Six band looks; lookOf wraps, so a seventh band reuses the first look.
constexpr std::array<Look, 6> kBandLooks = {{
    {"#0072B2", "#a6cde8", "", "circle", "solid"},
    {"#D55E00", "#f3bf9c", "10 5", "square", "hatch"},
    {"#009E73", "#9bd9c5", "3 4", "triangle", "dots"},
    {"#CC79A7", "#ecc7dc", "14 4 3 4", "diamond", "cross"},
    {"#E69F00", "#f6d68e", "6 3", "square", "dots"},
    {"#56B4E9", "#c3e4f7", "2 2", "triangle", "hatch"},
}};
constexpr Look kScoreLine = {"#111111", "#bbbbbb", "", "circle", "solid"};
constexpr Look kRejectedBar = {"#666666", "#dddddd", "", "", "cross"};

// kScoreLook selects the score line's look; any other index picks a band look modulo six.
const Look& lookOf(std::size_t look) {
    return look == kScoreLook ? kScoreLine : kBandLooks[look % kBandLooks.size()];
}

// The drawing's coordinates: a fixed view box, scaled by the page.
constexpr double kWidth = 640;
// The plot area runs from x 76 to 576 and y 16 to 252, leaving margins for the value labels on the
// left, the bar scale or line names on the right, and the time labels below.
constexpr double kHeight = 300;
constexpr double kLeft = 76;
constexpr double kRight = 576;
constexpr double kTop = 16;
constexpr double kBottom = 252;
constexpr int kFontSize = 17;

// One decimal, with a trailing ".0" dropped: 3.0 gives "3", 7.5 gives "7.5".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    if (result.ends_with(".0")) {
        result.resize(result.size() - 2);
    }
    return result;
}

// A round number at least `value`: 1, 2 or 5 times a power of ten, split into 4 or 5 steps.
struct Scale {
    double top = 1;
    double step = 1;
};

// For 78: power grows to 10, step 10 covers only 50, step 20 covers 100, and top is 20 times
// ceil(78/20), so 80 in steps of 20. For 1 the scale is 1 in steps of 1.
Scale scaleFor(double value) {
    double power = 1;
    while (power * 10 <= value / 4) {
        power *= 10;
    }
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            if (step * 5 >= value) {
                Scale scale;
                scale.step = step;
                scale.top = std::max(step, step * static_cast<double>(static_cast<long long>(
                                                      (value + step - 1) / step)));
                return scale;
            }
        }
        power *= 10;
    }
}

// An 8 by 8 tile filled with the tint and overlaid by the look's shape; "solid" leaves the tint
// alone, and the hatch strokes run past the tile edges so diagonals join across tiles.
std::string pattern(const std::string& id, const Look& look) {
    const std::string open = "<pattern id=\"" + id +
                             "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">"
                             "<rect width=\"8\" height=\"8\" fill=\"" +
                             look.tint + "\"/>";
    const std::string stroke = std::string(" stroke=\"") + look.colour + "\" stroke-width=\"1.5\"";
    const std::string_view bar = look.bar;
    std::string shape;
    if (bar == "hatch") {
        shape = "<path d=\"M-2 2 L2 -2 M0 8 L8 0 M6 10 L10 6\"" + stroke + "/>";
    } else if (bar == "dots") {
        shape = std::string("<circle cx=\"4\" cy=\"4\" r=\"1.6\" fill=\"") + look.colour + "\"/>";
    } else if (bar == "cross") {
        shape = "<path d=\"M0 0 L8 8 M8 0 L0 8\"" + stroke + "/>";
    }
    return open + shape + "</pattern>";
}

// Square, triangle and diamond by name; any other name gives a circle of radius 5.
std::string marker(const Look& look, double x, double y) {
    const std::string paint = std::string(" fill=\"") + look.colour + "\"";
    const std::string_view shape = look.marker;
    if (shape == "square") {
        return "<rect x=\"" + number(x - 5) + "\" y=\"" + number(y - 5) +
               "\" width=\"10\" height=\"10\"" + paint + "/>";
    }
    if (shape == "triangle") {
        return "<path d=\"M" + number(x) + " " + number(y - 6) + " L" + number(x + 6) + " " +
               number(y + 5) + " L" + number(x - 6) + " " + number(y + 5) + " Z\"" + paint + "/>";
    }
    if (shape == "diamond") {
        return "<path d=\"M" + number(x) + " " + number(y - 7) + " L" + number(x + 6) + " " +
               number(y) + " L" + number(x) + " " + number(y + 7) + " L" + number(x - 6) + " " +
               number(y) + " Z\"" + paint + "/>";
    }
    return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"5\"" + paint + "/>";
}

// The score line is drawn thicker, 3.5 against 2.5, and a dash pattern is added only when the look
// has one.
std::string lineStyle(const Look& look, bool score) {
    std::string style = std::string(" fill=\"none\" stroke=\"") + look.colour +
                        "\" stroke-width=\"" + (score ? "3.5" : "2.5") +
                        "\" stroke-linejoin=\"round\"";
    if (*look.dash != '\0') {
        style += std::string(" stroke-dasharray=\"") + look.dash + "\"";
    }
    return style;
}

// The content is escaped; the anchor is inserted as given.
std::string text(double x, double y, const char* anchor, const std::string& content) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
           escaped(content) + "</text>";
}

// The time axis: ticks on round clock times, about six of them.
class TimeAxis {
  public:
    // End is held at least one minute past start, so x never divides by zero.
    TimeAxis(Minute start, Minute end) : start_(start), end_(std::max(end, start + 1)) {}

    // With start 0 and end 600, minute 300 maps to 76 + 500 * 0.5 = 326.
    double x(Minute minute) const {
        return kLeft + (kRight - kLeft) * static_cast<double>(minute - start_) /
                           static_cast<double>(end_ - start_);
    }

    // The step is the first candidate giving at most five whole intervals, doubled past the
    // largest; for 1440 minutes, 240 gives 6 and 360 gives 4, so ticks fall every six hours.
    std::string draw() const {
        constexpr std::array<Minute, 12> kSteps = {10,  15,  20,  30,  60,   120,
                                                   180, 240, 360, 720, 1440, 2880};
        Minute step = kSteps.back();
        for (const Minute candidate : kSteps) {
            if ((end_ - start_) / candidate <= 5) {
                step = candidate;
                break;
            }
        }
        while ((end_ - start_) / step > 5) {
            step *= 2;
        }
        const bool days = end_ - start_ > 1440;
        std::string svg = "<g class=\"axis\">";
        // The first tick is start rounded down to a multiple of step, moved up one step when that
        // falls before start.
        Minute tick = (start_ / step) * step;
        if (tick < start_) {
            tick += step;
        }
        for (; tick <= end_; tick += step) {
            const double at = x(tick);
            svg += "<line x1=\"" + number(at) + "\" y1=\"" + number(kTop) + "\" x2=\"" +
                   number(at) + "\" y2=\"" + number(kBottom + 5) + "\" class=\"grid\"/>";
            svg += text(at, kBottom + 24, "middle", days ? dayText(tick) : clockText(tick));
        }
        svg += "</g>";
        return svg;
    }

  private:
    // On an axis of several days a tick at midnight names the day ("03-09").
    static std::string dayText(Minute minute) {
        // The double remainder keeps negative minutes in 0 to 1439, so only true midnights name a
        // day.
        if (((minute % 1440) + 1440) % 1440 != 0) {
            return clockText(minute);
        }
        // The minute count divided by 1440 is read as an OLE date in days, and five characters
        // from offset 5 of its formatted time are kept.
        const COleDateTime day{static_cast<double>(minute) / 1440.0, stats::kDateTimeValid};
        return stats::formatQsoTime(day).substr(5, 5);
    }

    Minute start_;
    Minute end_;
};

// The half-step slack lets the top value survive floating-point summing: top 80, step 20 labels 0,
// 20, 40, 60 and 80. Only the left axis draws grid lines.
std::string valueAxis(const Scale& scale, double x, const char* anchor, bool gridLines) {
    std::string svg = "<g class=\"axis\">";
    for (double value = 0; value <= scale.top + scale.step / 2; value += scale.step) {
        const double y = kBottom - (kBottom - kTop) * value / scale.top;
        if (gridLines) {
            svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(y) + "\" x2=\"" +
                   number(kRight) + "\" y2=\"" + number(y) + "\" class=\"grid\"/>";
        }
        svg += text(x, y + 6, anchor, number(value));
    }
    return svg + "</g>";
}

// Missing values are ignored; none when every value is missing.
std::optional<std::int32_t> highest(const std::vector<std::optional<std::int32_t>>& values) {
    std::optional<std::int32_t> top;
    for (const auto& value : values) {
        if (value && (!top || *value > *top)) {
            top = value;
        }
    }
    return top;
}

} // namespace

// Negative minutes wrap to the previous day: -30 gives "23:30".
std::string clockText(Minute minute) {
    const Minute within = ((minute % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(within / 60),
                  static_cast<int>(within % 60));
    return text;
}

// The time axis covers both the lines' spans and the bars' spans, so both share one x mapping.
std::string svgChart(const Chart& chart) {
    Minute start = chart.spans.start;
    Minute end = chart.spans.end();
    if (chart.bars != nullptr) {
        start = std::min(start, chart.bars->spans.start);
        end = std::max(end, chart.bars->spans.end());
    }
    const TimeAxis time(start, end);
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + number(kWidth) + " " +
                      number(kHeight) + "\" role=\"img\" aria-label=\"" + escaped(chart.title) +
                      "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(kFontSize) +
                      "\">";

    // The bars first, behind the lines, on the right-hand axis.
    if (chart.bars != nullptr) {
        const RateBars& bars = *chart.bars;
        svg += "<defs>";
        for (std::size_t b = 0; b < bars.bands.size(); ++b) {
            svg += pattern(chart.id + "-bar" + std::to_string(b), lookOf(b));
        }
        svg += pattern(chart.id + "-rejected", kRejectedBar) + "</defs>";
        // Starting at 1 keeps a scale of at least 1 when every span is empty.
        std::int32_t most = 1;
        for (std::size_t s = 0; s < bars.spans.count; ++s) {
            // The bar scale follows the stacked total of each span, counted bands plus others, not
            // any single band.
            std::int32_t total = bars.others[s];
            for (const auto& band : bars.counted) {
                total += band[s];
            }
            most = std::max(most, total);
        }
        const Scale scale = scaleFor(most);
        svg += valueAxis(scale, kRight + 8, "start", false);
        svg += "<g class=\"bars\">";
        for (std::size_t s = 0; s < bars.spans.count; ++s) {
            const Minute from = bars.spans.start + bars.spans.minutes * static_cast<Minute>(s);
            // Shifting by 0.5 and trimming 1 leaves a gap between neighbouring bars; width never
            // drops below 0.5.
            const double x0 = time.x(from) + 0.5;
            const double width = std::max(0.5, time.x(from + bars.spans.minutes) - x0 - 1);
            double base = kBottom;
            // Each nonzero count is stacked on the previous one by moving base up; zero counts
            // draw no rectangle.
            const auto stack = [&](std::int32_t count, const std::string& fill, const char* edge) {
                if (count == 0) {
                    return;
                }
                const double height = (kBottom - kTop) * count / scale.top;
                base -= height;
                svg += "<rect x=\"" + number(x0) + "\" y=\"" + number(base) + "\" width=\"" +
                       number(width) + "\" height=\"" + number(height) + "\" fill=\"url(#" + fill +
                       ")\" stroke=\"" + edge + "\" stroke-width=\"0.8\"/>";
            };
            for (std::size_t b = 0; b < bars.bands.size(); ++b) {
                stack(bars.counted[b][s], chart.id + "-bar" + std::to_string(b), lookOf(b).colour);
            }
            // The others are stacked last, on top of the counted bands.
            stack(bars.others[s], chart.id + "-rejected", kRejectedBar.colour);
        }
        svg += "</g>";
    }

    // The lines get their own left-hand scale, independent of the bar scale.
    std::int32_t most = 1;
    for (const ChartLine& line : chart.lines) {
        most = std::max(most, highest(line.figure.values).value_or(0));
    }
    const Scale scale = scaleFor(most);
    const auto y = [&](std::int32_t value) {
        return kBottom - (kBottom - kTop) * value / scale.top;
    };
    svg += valueAxis(scale, kLeft - 8, "end", true);
    svg += time.draw();
    svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(kBottom) + "\" x2=\"" +
           number(kRight) + "\" y2=\"" + number(kBottom) + "\" class=\"base\"/>";

    // Each line starts at the start of the span where its figure first appears, from its value
    // before the chart (zero when it had none).
    struct End {
        double y;
        std::string label;
    };
    std::vector<End> ends;
    for (const ChartLine& line : chart.lines) {
        const Look& look = lookOf(line.look);
        const auto& values = line.figure.values;
        std::string path;
        double lastX = 0;
        double lastY = 0;
        // Missing values are skipped and the path joins the points on either side; each value is
        // plotted at the end of its span.
        for (std::size_t s = 0; s < values.size(); ++s) {
            if (!values[s]) {
                continue;
            }
            const Minute from = chart.spans.start + chart.spans.minutes * static_cast<Minute>(s);
            if (path.empty()) {
                path = "M" + number(time.x(from)) + " " + number(y(line.figure.before.value_or(0)));
            }
            lastX = time.x(from + chart.spans.minutes);
            lastY = y(*values[s]);
            path += " L" + number(lastX) + " " + number(lastY);
        }
        if (path.empty()) {
            continue;
        }
        // A line with no values at all draws nothing and gets no label.
        svg += "<path d=\"" + path + "\"" + lineStyle(look, line.look == kScoreLook) + "/>";
        svg += marker(look, lastX, lastY);
        ends.push_back({lastY, line.figure.name});
    }
    // Each line is named at its end, in the right margin, unless bars use that margin.
    if (chart.bars == nullptr && ends.size() > 1) {
        std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.y < b.y; });
        for (std::size_t i = 1; i < ends.size(); ++i) {
            ends[i].y = std::max(ends[i].y, ends[i - 1].y + kFontSize);
        }
        svg += "<g class=\"labels\">";
        for (const End& end : ends) {
            // The 6-unit offset brings the text's baseline roughly level with the line's end.
            svg += text(kRight + 10, end.y + 6, "start", end.label);
        }
        svg += "</g>";
    }
    return svg + "</svg>";
}

// A 36 by 14 legend key: a stretch of the line's style with its marker near the right.
std::string lineSample(std::size_t look) {
    const Look& l = lookOf(look);
    return "<svg class=\"key\" viewBox=\"0 0 36 14\" width=\"36\" height=\"14\" "
           "aria-hidden=\"true\"><path d=\"M1 7 L35 7\"" +
           lineStyle(l, look == kScoreLook) + "/>" + marker(l, 30, 7) + "</svg>";
}

namespace {

// Pattern ids share the page's id space, so each key builds its own id from the chart's id.
std::string barKey(const std::string& id, const Look& look) {
    return "<svg class=\"key\" viewBox=\"0 0 16 14\" width=\"16\" height=\"14\" "
           "aria-hidden=\"true\"><defs>" +
           pattern(id, look) + "</defs><rect x=\"0.5\" y=\"0.5\" width=\"15\" height=\"13\" " +
           "fill=\"url(#" + id + ")\" stroke=\"" + look.colour + "\"/></svg>";
}

} // namespace

// Ids end in "-key" and the look, apart from the chart's own bar patterns.
std::string barSample(const std::string& chartId, std::size_t look) {
    return barKey(chartId + "-key" + std::to_string(look), lookOf(look));
}

std::string rejectedBarSample(const std::string& chartId) {
    return barKey(chartId + "-key-rejected", kRejectedBar);
}

} // namespace ubaspring::report
