/*
 * Cuts a ContestTimeline into one section per date and derives from each section the rate bars,
 * the hourly rates, the best stretch and the figure lines that the report draws. dateSections
 * groups the timed QSOs by day and fixes each section's axis, step and bar width. sectionBands
 * then fixes the band order that rateBars and hourRates index by. countedMinutes feeds
 * bestStretch, and scoreLine and bandLines sample the timeline's points through lineOf. A QSO is
 * referred to by its index into timeline.qsos(), and fates.qsos is indexed by the same numbers.
 */
#include "host/report/time_series.h"

#include <algorithm>

namespace ubaspring::report {
namespace {

// The figures of the points that end in the section's steps, each in its step; a step without a
// point keeps the figure of the step before.
template <typename Value>
FigureLine lineOf(const ContestTimeline& timeline, const DateSection& section, std::string name,
                  Value value) {
    // The line gets one slot per step of the section, and each point is placed by the minute it
    // ends.
    const TimeSpans spans = stepSpans(section);
    FigureLine line{std::move(name), std::nullopt,
                    std::vector<std::optional<std::int32_t>>(spans.count)};
    for (const ContestTimeline::Point& point : timeline.points()) {
        // A point ending at or before the section's start fills no slot; when it has a figure,
        // that figure becomes `before`, each later such point overwriting the earlier.
        if (point.end <= spans.start) {
            if (const auto figure = value(point)) {
                line.before = figure;
            }
        } else if (point.end <= spans.end()) {
            // A point ending exactly on a step boundary belongs to the step it closes. With a
            // start of 600 and 60-minute steps, an end of 660 gives (660-600-1)/60 = 0 and an end
            // of 661 gives 1. Points ending after spans.end() are dropped.
            const auto step =
                static_cast<std::size_t>((point.end - spans.start - 1) / spans.minutes);
            // When two points fall in one step, the later one's figure replaces the earlier.
            if (const auto figure = value(point)) {
                line.values[step] = figure;
            }
        }
    }
    // Carried up to the section's last figure, not beyond: the hours after it hold no QSO.
    std::size_t last = 0;
    // last ends up one past the highest filled step, or 0 when no step has a figure, which leaves
    // every slot empty. For values [-,5,-,7,-], last is 4.
    for (std::size_t s = 0; s < line.values.size(); ++s) {
        last = line.values[s] ? s + 1 : last;
    }
    std::optional<std::int32_t> carried = line.before;
    // Each gap before last takes the figure carried from the step before, and the first step takes
    // `before`. With before 3, [-,5,-,7,-] becomes [3,5,5,7,-]. With no `before`, the leading gaps
    // stay empty.
    for (std::size_t s = 0; s < last; ++s) {
        if (!line.values[s]) {
            line.values[s] = carried;
        }
        carried = line.values[s];
    }
    return line;
}

} // namespace

// The spans are half-open. With start 600, 10-minute spans and a count of 6, minute 659 gives 5
// and minute 660 gives none.
std::optional<std::size_t> TimeSpans::indexOf(Minute minute) const {
    if (minute < start || minute >= end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>((minute - start) / minutes);
}

Sections dateSections(const ContestTimeline& timeline) {
    // Each date's QSOs with their first and last minute, whose hours make its axis.
    struct Dated {
        DateSection section;
        Minute first = 0;
        Minute last = 0;
    };
    std::vector<Dated> dates;
    Sections sections;
    const auto& qsos = timeline.qsos();
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        // QSOs without a time belong to no section and are kept only by their index.
        if (!qsos[i].timed) {
            sections.untimed.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        const Minute minute = qsos[i].minute;
        const Minute day = dayOf(minute);
        // The replay is in time order, so a date's QSOs follow each other; a timeline filled in
        // another order still gets one section per date.
        auto found = !dates.empty() && dates.back().section.day == day
                         ? dates.end() - 1
                         : std::find_if(dates.begin(), dates.end(),
                                        [day](const Dated& d) { return d.section.day == day; });
        if (found == dates.end()) {
            // A new date starts with first and last both at its first QSO's minute, so the min and
            // max below are right from that QSO on.
            found = dates.insert(dates.end(), Dated{{}, minute, minute});
            found->section.day = day;
        }
        found->first = std::min(found->first, minute);
        found->last = std::max(found->last, minute);
        found->section.qsos.push_back(static_cast<std::uint32_t>(i));
    }
    // Sorting by day puts the sections in date order even when the dates were met out of order.
    std::sort(dates.begin(), dates.end(),
              [](const Dated& a, const Dated& b) { return a.section.day < b.section.day; });
    for (Dated& dated : dates) {
        DateSection& section = dated.section;
        section.step = timeline.stepOn(section.day);
        section.axis = stepAxis(hourAxis(dated.first, dated.last), section.step);
        // A section whose axis spans up to 360 minutes gets 10-minute bars and a longer one gets
        // 60-minute bars. For example, an axis of 480..840 gets 10-minute bars and one of 480..900
        // gets hourly bars.
        section.barMinutes =
            section.axis.end - section.axis.start <= kShortBarsUpTo ? kShortBar : kLongBar;
        sections.dates.push_back(std::move(section));
    }
    return sections;
}

SectionBands sectionBands(const ContestTimeline& timeline, const QsoFates& fates,
                          const DateSection& section, const std::vector<std::string>& bandOrder) {
    SectionBands result{bandOrder, std::vector<int>(timeline.bands().size(), -1)};
    std::vector<std::string>& bands = result.bands;
    std::vector<int>& positions = result.positions;
    for (std::size_t i = 0; i < timeline.bands().size(); ++i) {
        // Each timeline band found in bandOrder takes its position there; a duplicate in bandOrder
        // matches its first entry.
        const auto found = std::find(bands.begin(), bands.end(), timeline.bands()[i]);
        if (found != bands.end()) {
            positions[i] = static_cast<int>(found - bands.begin());
        }
    }
    // A band outside bandOrder is appended when its first counting QSO of the section is met. A
    // band with only non-counting QSOs here stays at -1, which rateBars and hourRates never index
    // because they look up positions only for counting QSOs.
    for (const std::uint32_t q : section.qsos) {
        int& position = positions[timeline.qsos()[q].band];
        if (position < 0 && fates.qsos[q].counts()) {
            position = static_cast<int>(bands.size());
            bands.push_back(timeline.bands()[timeline.qsos()[q].band]);
        }
    }
    return result;
}

std::vector<Minute> countedMinutes(const ContestTimeline& timeline, const QsoFates& fates,
                                   const DateSection& section) {
    std::vector<Minute> counted;
    // bestStretch's window needs these minutes ascending, which holds when the section's QSOs are
    // in time order.
    for (const std::uint32_t q : section.qsos) {
        if (fates.qsos[q].counts()) {
            counted.push_back(timeline.qsos()[q].minute);
        }
    }
    return counted;
}

TimeSpans stepSpans(const DateSection& section) {
    // The count truncates, so the tail of an axis that is not a whole number of steps gets no
    // span.
    return {section.axis.start, section.step,
            static_cast<std::size_t>((section.axis.end - section.axis.start) / section.step)};
}

RateBars rateBars(const ContestTimeline& timeline, const QsoFates& fates,
                  const DateSection& section, const SectionBands& bands) {
    RateBars bars;
    bars.spans = {
        section.axis.start, section.barMinutes,
        static_cast<std::size_t>((section.axis.end - section.axis.start) / section.barMinutes)};
    bars.bands = bands.bands;
    const std::vector<int>& positions = bands.positions;
    bars.counted.assign(bars.bands.size(), std::vector<std::int32_t>(bars.spans.count, 0));
    bars.others.assign(bars.spans.count, 0);
    for (const std::uint32_t q : section.qsos) {
        const ContestTimeline::Qso& qso = timeline.qsos()[q];
        // A QSO outside every bar, such as one in a truncated tail, is left out of the bars.
        const std::optional<std::size_t> span = bars.spans.indexOf(qso.minute);
        if (!span) {
            continue;
        }
        if (fates.qsos[q].counts()) {
            // The index is valid only when bands came from sectionBands with the same section and
            // fates.
            ++bars.counted[static_cast<std::size_t>(positions[qso.band])][*span];
        } else {
            ++bars.others[*span];
        }
    }
    return bars;
}

HourRates hourRates(const ContestTimeline& timeline, const QsoFates& fates,
                    const DateSection& section, const SectionBands& bands) {
    HourRates rates;
    rates.bands = bands.bands;
    const std::vector<int>& positions = bands.positions;
    // There is one entry per hour start, so an axis of 600..750 gives the hours 600, 660 and 720.
    for (Minute hour = section.axis.start; hour < section.axis.end; hour += 60) {
        rates.hours.push_back(hour);
    }
    rates.counted.assign(rates.hours.size(), std::vector<std::int32_t>(rates.bands.size(), 0));
    for (const std::uint32_t q : section.qsos) {
        const ContestTimeline::Qso& qso = timeline.qsos()[q];
        if (fates.qsos[q].counts()) {
            // For a QSO at minute 725 on an axis starting at 600, the hour index is (725-600)/60 =
            // 2.
            const auto hour = static_cast<std::size_t>((qso.minute - section.axis.start) / 60);
            ++rates.counted[hour][static_cast<std::size_t>(positions[qso.band])];
        }
    }
    return rates;
}

// The window for each start is [counted[start], counted[start]+minutes). end only moves forward,
// so the whole scan is linear, and the strict > keeps the earliest of equal counts. With counted
// [0,5,9,12,70] and 60 minutes, start 0 reaches end 4, giving {0,4}. An empty list gives {0,0}.
BestStretch bestStretch(const std::vector<Minute>& counted, Minute minutes) {
    BestStretch best;
    std::size_t end = 0;
    for (std::size_t start = 0; start < counted.size(); ++start) {
        // Keeps end at or after start, so end-start never goes negative even when a zero or
        // negative length stops end from advancing.
        end = std::max(end, start);
        while (end < counted.size() && counted[end] < counted[start] + minutes) {
            ++end;
        }
        const auto qsos = static_cast<std::int32_t>(end - start);
        if (qsos > best.qsos) {
            best = {counted[start], qsos};
        }
    }
    return best;
}

FigureLine scoreLine(const ContestTimeline& timeline, const DateSection& section) {
    return lineOf(timeline, section, "Score",
                  [](const ContestTimeline::Point& point) -> std::optional<std::int32_t> {
                      return point.score;
                  });
}

BandLines bandLines(const ContestTimeline& timeline, const DateSection& section,
                    const std::vector<std::string>& bandOrder) {
    BandLines lines;
    for (const std::string& band : bandOrder) {
        const auto figureOf = [&timeline, &band](const ContestTimeline::Point& point,
                                                 bool multipliers) -> std::optional<std::int32_t> {
            // A point's figures are the timeline rows [rows, rows+rowCount), each matched to the
            // band by name. The first match wins, and a point without a row for the band gives
            // none, so lineOf carries the previous figure.
            for (std::uint32_t r = point.rows; r < point.rows + point.rowCount; ++r) {
                const ContestTimeline::BandFigures& row = timeline.rows()[r];
                if (timeline.bands()[row.band] == band) {
                    return multipliers ? row.multipliers : row.points;
                }
            }
            return std::nullopt;
        };
        // Each band in bandOrder yields one points line and one multipliers line, both in
        // bandOrder's order.
        lines.points.push_back(lineOf(timeline, section, band,
                                      [&](const auto& point) { return figureOf(point, false); }));
        lines.multipliers.push_back(lineOf(
            timeline, section, band, [&](const auto& point) { return figureOf(point, true); }));
    }
    return lines;
}

} // namespace ubaspring::report
