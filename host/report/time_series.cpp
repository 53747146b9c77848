#include "host/report/time_series.h"

#include <algorithm>

namespace ubaspring::report {
namespace {

Minute floorDiv(Minute a, Minute b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Each band of bandOrder's position, by band index of the timeline; -1 for the others.
std::vector<int> positionsOf(const ContestTimeline& timeline,
                             const std::vector<std::string>& bandOrder) {
    std::vector<int> positions(timeline.bands().size(), -1);
    for (std::size_t i = 0; i < timeline.bands().size(); ++i) {
        const auto found = std::find(bandOrder.begin(), bandOrder.end(), timeline.bands()[i]);
        if (found != bandOrder.end()) {
            positions[i] = static_cast<int>(found - bandOrder.begin());
        }
    }
    return positions;
}

// A span without a QSO of its own keeps the figure of the span before.
void carryForward(std::vector<std::optional<std::int32_t>>& values) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (!values[i]) {
            values[i] = values[i - 1];
        }
    }
}

} // namespace

std::optional<std::size_t> TimeSpans::indexOf(Minute minute) const {
    if (minute < start || minute >= end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((minute - start) / minutes);
}

TimeSpans spansCovering(Minute first, Minute last, Minute minutes, std::size_t most) {
    const auto limit = static_cast<Minute>(std::max<std::size_t>(most, 3));
    const Minute length = last - first + 1;
    // From the shortest length that could do, one step at a time; after a few steps straight to
    // a length that surely does: the spans then cover at most limit - 2 lengths, plus one span
    // cut at each end.
    const Minute sure = (length + minutes * (limit - 2) - 1) / (minutes * (limit - 2));
    Minute multiple = std::max<Minute>(1, length / (minutes * limit));
    TimeSpans spans;
    for (int step = 0;; ++step) {
        spans.minutes = minutes * multiple;
        const Minute firstIndex = floorDiv(first, spans.minutes);
        const Minute count = floorDiv(last, spans.minutes) - firstIndex + 1;
        if (count <= limit) {
            spans.start = firstIndex * spans.minutes;
            spans.count = static_cast<std::size_t>(count);
            return spans;
        }
        multiple = step < 8 ? multiple + 1 : std::max(multiple + 1, sure);
    }
}

RateBars rateBars(const ContestTimeline& timeline, const TimeSpans& spans,
                  const std::vector<std::string>& bandOrder) {
    RateBars bars;
    bars.spans = spans;
    bars.bands = bandOrder;
    bars.stored.assign(bandOrder.size(), std::vector<std::int32_t>(spans.count, 0));
    bars.rejected.assign(spans.count, 0);
    std::vector<int> positions = positionsOf(timeline, bandOrder);
    for (const ContestTimeline::Qso& qso : timeline.qsos()) {
        const std::optional<std::size_t> span =
            qso.timed ? spans.indexOf(qso.minute) : std::nullopt;
        if (!span) {
            continue;
        }
        if (!qso.stored) {
            ++bars.rejected[*span];
            continue;
        }
        int& position = positions[qso.band];
        if (position < 0) {
            // Stored on a band that has no row in the result: it gets bars of its own.
            position = static_cast<int>(bars.bands.size());
            bars.bands.push_back(timeline.bands()[qso.band]);
            bars.stored.emplace_back(spans.count, 0);
        }
        ++bars.stored[static_cast<std::size_t>(position)][*span];
    }
    return bars;
}

FigureLine scoreLine(const ContestTimeline& timeline, const TimeSpans& spans) {
    FigureLine line{"Score", std::vector<std::optional<std::int32_t>>(spans.count)};
    for (const ContestTimeline::Qso& qso : timeline.qsos()) {
        if (const auto span = qso.timed ? spans.indexOf(qso.minute) : std::nullopt) {
            line.values[*span] = qso.score;
        }
    }
    carryForward(line.values);
    return line;
}

BandLines bandLines(const ContestTimeline& timeline, const TimeSpans& spans,
                    const std::vector<std::string>& bandOrder) {
    BandLines lines;
    for (const std::string& band : bandOrder) {
        lines.points.push_back({band, std::vector<std::optional<std::int32_t>>(spans.count)});
        lines.multipliers.push_back({band, std::vector<std::optional<std::int32_t>>(spans.count)});
    }
    const std::vector<int> positions = positionsOf(timeline, bandOrder);
    // The figures of each band of bandOrder as the replay goes.
    std::vector<std::optional<ContestTimeline::RowChange>> current(bandOrder.size());
    const auto& changes = timeline.rowChanges();
    auto change = changes.begin();
    const auto& qsos = timeline.qsos();
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        for (; change != changes.end() && change->qso == i; ++change) {
            if (const int position = positions[change->band]; position >= 0) {
                current[static_cast<std::size_t>(position)] = *change;
            }
        }
        const auto span = qsos[i].timed ? spans.indexOf(qsos[i].minute) : std::nullopt;
        if (!span) {
            continue;
        }
        for (std::size_t b = 0; b < bandOrder.size(); ++b) {
            if (current[b]) {
                lines.points[b].values[*span] = current[b]->points;
                lines.multipliers[b].values[*span] = current[b]->multipliers;
            }
        }
    }
    for (std::size_t b = 0; b < bandOrder.size(); ++b) {
        carryForward(lines.points[b].values);
        carryForward(lines.multipliers[b].values);
    }
    return lines;
}

} // namespace ubaspring::report
