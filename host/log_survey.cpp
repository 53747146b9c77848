#include "host/log_survey.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/contest_replay.h"
#include "host/own_station.h"
#include "host/time_order.h"
#include "platform/date_time.h"

#include <algorithm>
#include <limits>

namespace ubaspring {
namespace {

void count(Tally& tally, std::string_view text) {
    const auto found = std::find_if(tally.begin(), tally.end(),
                                    [text](const auto& entry) { return entry.first == text; });
    if (found != tally.end()) {
        ++found->second;
    } else {
        tally.emplace_back(std::string(text), 1);
    }
}

// The QSOs that count, for what the header and the checks before sending look at.
class CountingQsos {
  public:
    explicit CountingQsos(LogSurvey& survey) : survey_(survey) {}

    // True when qso is the latest so far (the last of equal times).
    bool add(const QsoFields& qso, std::int64_t key) {
        if (std::find(survey_.countingBands.begin(), survey_.countingBands.end(), qso.band) ==
            survey_.countingBands.end()) {
            survey_.countingBands.push_back(qso.band);
        }
        if (const std::string_view word = sentSectionWord(qso.exchangeSent); !word.empty()) {
            count(survey_.sentSections, stats::text::upperCase(word));
        }
        if (workedAt(qso.time)) {
            const std::string when = stats::formatQsoTime(*qso.time);
            count(survey_.dates, std::string_view(when).substr(0, 10));
            const int hour = (when[11] - '0') * 10 + (when[12] - '0');
            if (hour < kContestStartHour || hour >= kContestEndHour) {
                if (++survey_.outsideHours <= kNamedOutsideHours) {
                    survey_.outsideHoursNamed.push_back(when + " " + qso.call);
                }
            }
        }
        const bool latest = key >= latest_;
        latest_ = std::max(latest_, key);
        return latest;
    }

  private:
    LogSurvey& survey_;
    std::int64_t latest_ = std::numeric_limits<std::int64_t>::min();
};

} // namespace

LogSurvey surveyLog(LogFile& log) {
    LogSurvey survey;
    TimeOrderWatch order;
    CountingQsos counting(survey);
    survey.lastCounting = log.survey([&](const QsoFields& qso) {
        ++survey.qsos;
        const std::int64_t key = order.keyOf(qso.time);
        return countsInContest(qsoKindOf(qso)) && counting.add(qso, key);
    });
    survey.inTimeOrder = order.inOrder();
    std::sort(survey.dates.begin(), survey.dates.end());
    return survey;
}

std::optional<std::string> agreedSentSection(const LogSurvey& survey) {
    if (survey.sentSections.size() != 1 ||
        !stats::isAcceptableSection(survey.sentSections.front().first)) {
        return std::nullopt;
    }
    return survey.sentSections.front().first;
}

} // namespace ubaspring
