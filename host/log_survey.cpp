/*
 * Gathers, QSO by QSO, what LogSurvey reports about a log: counting bands, the last counting QSO,
 * QSOs per date, QSOs outside the contest hours and the sent sections. add must see every QSO in
 * file order before finish sorts the dates and hands the survey over.
 */
#include "host/log_survey.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/contest_replay.h"
#include "host/own_station.h"
#include "host/time_order.h"
#include "platform/date_time.h"

#include <algorithm>

namespace ubaspring {
namespace {

// The entry of text in the tally, added when missing.
std::size_t entryOf(Tally& tally, std::string_view text) {
    const auto found = std::find_if(tally.begin(), tally.end(),
                                    [text](const auto& entry) { return entry.first == text; });
    if (found != tally.end()) {
        return static_cast<std::size_t>(found - tally.begin());
    }
    tally.emplace_back(std::string(text), 0);
    return tally.size() - 1;
}

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::size_t kTimeTextLength = 15; // "2025-03-09 0701"
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

} // namespace

void LogSurveyor::add(const QsoFields& qso, std::int64_t key) {
    // read_ counts every QSO, counting or not, so lastCounting_ is a place among all QSOs added;
    // with >= a later QSO at an equal key wins.
    const std::size_t index = read_++;
    if (!countsInContest(qso)) {
        return;
    }
    if (!lastCounting_ || key >= latest_) {
        lastCounting_ = index;
        latest_ = key;
    }
    if (std::find(survey_.countingBands.begin(), survey_.countingBands.end(), qso.band) ==
        survey_.countingBands.end()) {
        survey_.countingBands.push_back(qso.band);
    }
    if (const std::string_view word = sentSectionWord(qso.exchangeSent); !word.empty()) {
        ++survey_.sentSections[entryOf(survey_.sentSections, stats::text::upperCase(word))].second;
    }
    const std::optional<std::int64_t> at = workedAt(qso.time);
    if (!at) {
        return;
    }
    // Floor division, so times before the epoch fall on the earlier day: -1 s and -86400 s give
    // day -1, -86401 s gives day -2.
    const std::int64_t day = *at >= 0 ? *at / kSecondsPerDay : -1 - (-*at - 1) / kSecondsPerDay;
    if (!lastDay_ || *lastDay_ != day) {
        // The date is written out only where the day changes.
        const std::string when = stats::formatQsoTime(*qso.time);
        lastDay_ = day;
        // The entry index is kept for the following QSOs of the same day; entryOf only appends
        // until finish sorts, so the index stays valid.
        lastDayEntry_ = when.size() == kTimeTextLength
                            ? entryOf(survey_.dates, std::string_view(when).substr(0, 10))
                            : kNoEntry; // a year the plug-in does not write either
    }
    if (lastDayEntry_ == kNoEntry) {
        return;
    }
    ++survey_.dates[lastDayEntry_].second;
    // Example: 06:58 is hour 6, before kContestStartHour, and 11:00 is hour 11. Only such QSOs
    // reach the increment, so outsideHours counts them all while only the first kNamedOutsideHours
    // are named.
    const std::int64_t hour = (*at - day * kSecondsPerDay) / 3600;
    if ((hour < kContestStartHour || hour >= kContestEndHour) &&
        ++survey_.outsideHours <= kNamedOutsideHours) {
        survey_.outsideHoursNamed.push_back(stats::formatQsoTime(*qso.time) + " " + qso.call);
    }
}

LogSurvey LogSurveyor::finish() {
    // Texts of the form "2025-03-09" sort as dates; survey_ is moved out, so finish is meant to be
    // called once.
    std::sort(survey_.dates.begin(), survey_.dates.end());
    return std::move(survey_);
}

std::optional<std::string> agreedSentSection(const LogSurvey& survey) {
    // One distinct word across all sent exchanges is needed; a word that is not an acceptable
    // section gives none as well.
    if (survey.sentSections.size() != 1 ||
        !stats::isAcceptableSection(survey.sentSections.front().first)) {
        return std::nullopt;
    }
    return survey.sentSections.front().first;
}

} // namespace ubaspring
