#pragma once

// What a quick, quiet first pass over the log finds out before the contest starts: the order the
// QSOs were worked in, the bands and the mode the Cabrillo header follows, the section a Belgian
// station's sent exchanges carry, and what an operator should look at before sending the log
// (QSOs outside the contest's hours, QSOs on more than one date).

#include "host/log_file.h"
#include "host/qso_fields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ubaspring {

// A text and how many QSOs have it.
using Tally = std::vector<std::pair<std::string, std::size_t>>;

struct LogSurvey {
    std::size_t qsos = 0;
    bool inTimeOrder = true;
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

LogSurvey surveyLog(LogFile& log);

// The sections that the survey found closing the sent exchanges, agreed on by all of them: the
// one section, or none when they carry none or several.
std::optional<std::string> agreedSentSection(const LogSurvey& survey);

} // namespace ubaspring
