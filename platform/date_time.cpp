#include "platform/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace stats {
namespace {

constexpr long long kSecondsPerDay = 86400;
// Day numbers of 0100-01-01 and 9999-12-31 counted from 1899-12-30.
constexpr long long kFirstDay = -657434;
constexpr long long kLastDay = 2958465;
constexpr std::string_view kInvalid = "Invalid DateTime";
static_assert(kInvalid.size() <= kQsoTimeMaxLength);

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
CivilDate civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<long long>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Writes value as exactly width decimal digits at text[at], with leading zeros.
void putDigits(char* text, std::size_t at, std::size_t width, unsigned value) {
    for (std::size_t i = at + width; i > at; --i) {
        text[i - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

long long floorDivide(long long a, long long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// 1899-12-30 counted from 1970-01-01.
constexpr long long kOleEpochFromUnix = -25569;

} // namespace

COleDateTime dateTimeOrNull(const COleDateTime* value) {
    if (value == nullptr) {
        return COleDateTime{0.0, kDateTimeNull};
    }
    return *value;
}

std::size_t QsoTimeWriter::write(const COleDateTime& value, char* out) {
    auto invalid = [out] {
        kInvalid.copy(out, kInvalid.size());
        return kInvalid.size();
    };
    if (value.m_status == kDateTimeNull) {
        return 0;
    }
    if (value.m_status != kDateTimeValid || !std::isfinite(value.m_dt)) {
        return invalid();
    }
    // Out of range before rounding as well, so that the conversions below cannot overflow.
    if (value.m_dt < static_cast<double>(kFirstDay - 1) ||
        value.m_dt > static_cast<double>(kLastDay + 2)) {
        return invalid();
    }
    // The integral part is the day and the magnitude of the fraction the time of that day, also
    // for negative counts (-1.25 is 1899-12-29 06:00). On that time line, rounding to the nearest
    // second carries forward in time, into the next day when the time is within half a second of
    // midnight.
    const double wholeDays = std::trunc(value.m_dt);
    const auto secondOfDay = static_cast<long long>(
        std::floor(std::fabs(value.m_dt - wholeDays) * kSecondsPerDay + 0.5));
    const long long seconds = static_cast<long long>(wholeDays) * kSecondsPerDay + secondOfDay;
    const long long day = floorDivide(seconds, kSecondsPerDay);
    const long long secondsInDay = seconds - day * kSecondsPerDay;
    if (day < kFirstDay || day > kLastDay) {
        return invalid();
    }
    // "YYYY-MM-DD HHMM"; the range check above keeps the year within four digits.
    if (day != day_) {
        const CivilDate date = civilFromDays(day + kOleEpochFromUnix);
        putDigits(date_, 0, 4, static_cast<unsigned>(date.year));
        date_[4] = '-';
        putDigits(date_, 5, 2, date.month);
        date_[7] = '-';
        putDigits(date_, 8, 2, date.day);
        day_ = day;
    }
    std::memcpy(out, date_, sizeof date_); // a size known when compiling: no library call
    out[10] = ' ';
    putDigits(out, 11, 2, static_cast<unsigned>(secondsInDay / 3600));
    putDigits(out, 13, 2, static_cast<unsigned>(secondsInDay / 60 % 60));
    return 15;
}

std::size_t writeQsoTime(const COleDateTime& value, char* out) {
    return QsoTimeWriter().write(value, out);
}

std::string formatQsoTime(const COleDateTime& value) {
    char text[kQsoTimeMaxLength];
    return {text, writeQsoTime(value, text)};
}

double oleDayCount(int year, int month, int day, int hour, int minute, int second) {
    const long long days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        kOleEpochFromUnix;
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the fraction still counts forward in time within the day.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

} // namespace stats
