#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The host's OLE date-time value, passed to the exports by pointer. Only these two members are
// read; the layout (a day count at offset 0, a status at offset 8, 16 bytes) is the host's.
struct COleDateTime {
    double m_dt = 0.0;         // days since 1899-12-30 00:00; the fraction is the time of day
    std::int32_t m_status = 0; // 0 valid, 1 invalid, 2 null
};
static_assert(sizeof(COleDateTime) == 16, "COleDateTime must match the host's layout");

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
