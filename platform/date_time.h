#pragma once

#include "facts/ole_date_time.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace stats {

inline constexpr std::int32_t kDateTimeValid = 0;
inline constexpr std::int32_t kDateTimeInvalid = 1;
inline constexpr std::int32_t kDateTimeNull = 2;

// A null pointer from the host stands for a null date-time.
COleDateTime dateTimeOrNull(const COleDateTime* value);

// Formats as "%Y-%m-%d %H%M" with a four-digit year. Null gives "", invalid or outside
// 0100-01-01..9999-12-31 gives "Invalid DateTime". The value is rounded to the nearest second
// first, so that a host's 07:05 that arrives as 07:04:59.9999 prints 0705.
std::string formatQsoTime(const COleDateTime& value);

// The same text written to out, which has room for kQsoTimeMaxLength characters; returns its
// length.
inline constexpr std::size_t kQsoTimeMaxLength = 16;
std::size_t writeQsoTime(const COleDateTime& value, char* out);

// Writes the texts of many values in a row, as writeQsoTime does; faster when one value falls on
// the day of the one before, as the QSOs of a log do.
class QsoTimeWriter {
  public:
    std::size_t write(const COleDateTime& value, char* out);

  private:
    long long day_ = -1'000'000'000; // the day whose "YYYY-MM-DD" date_ holds
    char date_[10] = {};
};

// Builds the day count of a UTC calendar time (used by hosts that read logs from files).
double oleDayCount(int year, int month, int day, int hour, int minute, int second);

} // namespace stats
