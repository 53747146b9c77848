#pragma once

// What the reading of the log finds out before the contest starts: the bands and the mode the
// Cabrillo header follows, the section a Belgian station's sent exchanges carry, and what an
// operator should look at before sending the log (QSOs outside the contest's hours, QSOs on more
// than one date).

#include "host/qso_fields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ubaspring {

// A text and how many QSOs have it.
using Tally = std::vector<std::pair<std::string, std::size_t>>;

struct LogSurvey {
    // Of the QSOs that count (a contest band and mode, both exchanges given):
    std::vector<std::string> countingBands;     // in the order they first appear
    std::optional<QsoFields> lastCounting;      // the one worked last, mapped without a prefix
    Tally dates;                                // "2025-03-09" and its QSOs, in date order
    std::size_t outsideHours = 0;               // worked before 07:00 or from 11:00 UTC
    std::vector<std::string> outsideHoursNamed; // the first of them: "2025-03-09 0658 ON4LGV"
    Tally sentSections; // the word that closes the sent exchange ("LGE"), in capitals
};

// The contest runs from 07:00 to 11:00 UTC on one day.
inline constexpr int kContestStartHour = 7;
inline constexpr int kContestEndHour = 11;

// How many QSOs outside the hours LogSurvey names.
inline constexpr std::size_t kNamedOutsideHours = 5;

// Takes the QSOs of a log in file order, each with its sort key (host/time_order.h).
class LogSurveyor {
  public:
    void add(const QsoFields& qso, std::int64_t key);
    // The place in file order of the QSO that counts worked last.
    std::optional<std::size_t> lastCounting() const { return lastCounting_; }
    LogSurvey finish();

  private:
    LogSurvey survey_;
    std::size_t read_ = 0;
    std::optional<std::size_t> lastCounting_;
    std::int64_t latest_ = 0;
    std::optional<std::int64_t> lastDay_; // the day of the QSO before, and its entry in dates
    std::size_t lastDayEntry_ = 0;
};

// The sections that the survey found closing the sent exchanges, agreed on by all of them: the
// one section, or none when they carry none or several.
std::optional<std::string> agreedSentSection(const LogSurvey& survey);

} // namespace ubaspring
