/*
 * Checks how formatQsoTime turns a COleDateTime, meaning a day count plus a status, into
 * "YYYY-MM-DD HHMM" text. The parameterized cases cover rounding to the nearest second, negative
 * day counts, both ends of the year range, invalid values and status codes. Two further tests
 * cover dateTimeOrNull and the day counts built by oleDayCount.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace stats {
namespace {

// One table row: the value to format and the exact text expected back.
struct DateCase {
    COleDateTime value{};
    const char* text;

    // gtest prints a failing parameter through PrintTo, so a failure shows the raw day count and
    // status rather than bytes.
    friend void PrintTo(const DateCase& c, std::ostream* out) {
        *out << c.value.m_dt << " status " << c.value.m_status;
    }
};

class FormatQsoTime : public ::testing::TestWithParam<DateCase> {};

// Every row runs through the same comparison, so each row is its own test.
TEST_P(FormatQsoTime, GivesTheHostsText) {
    EXPECT_EQ(formatQsoTime(GetParam().value), GetParam().text);
}

// NaN and infinity check that non-finite day counts print as invalid rather than as a date.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, FormatQsoTime,
    ::testing::Values(
        DateCase{{42442.0 + (7 * 60 + 5) / 1440.0, 0}, "2016-03-13 0705"},
        // A host's 07:05 that arrives a hair early still prints 0705.
        DateCase{{42442.0 + (7 * 60 + 5) / 1440.0 - 1e-9, 0}, "2016-03-13 0705"},
        DateCase{{42442.0 + (23 * 3600 + 59 * 60 + 59.6) / 86400.0, 0}, "2016-03-14 0000"},
        DateCase{{0.0, 0}, "1899-12-30 0000"}, DateCase{{-1.25, 0}, "1899-12-29 0600"},
        DateCase{{-0.5, 0}, "1899-12-30 1200"},
        // Before 1899 the fraction is still the time of the day: rounding to the nearest second
        // carries forward in time, into the next day near midnight.
        DateCase{{-184181.99999652777, 0}, "1395-09-23 0000"},
        DateCase{{-184181.99998842593, 0}, "1395-09-22 2359"},
        DateCase{{-184181.00000347222, 0}, "1395-09-22 0000"},
        DateCase{{-1.9999999, 0}, "1899-12-30 0000"},
        // The ends of the range, with a four-digit year.
        DateCase{{-657434.0, 0}, "0100-01-01 0000"},
        DateCase{{-657434.99999999, 0}, "0100-01-02 0000"},
        DateCase{{-657433.5, 0}, "0100-01-02 1200"}, DateCase{{-328717.0, 0}, "0999-12-31 0000"},
        DateCase{{2958465.999, 0}, "9999-12-31 2358"},
        DateCase{{2958465.99999999, 0}, "Invalid DateTime"},
        DateCase{{-657435.0, 0}, "Invalid DateTime"}, DateCase{{2958466.0, 0}, "Invalid DateTime"},
        DateCase{{1e300, 0}, "Invalid DateTime"}, DateCase{{kNaN, 0}, "Invalid DateTime"},
        DateCase{{kInfinity, 0}, "Invalid DateTime"}, DateCase{{42442.0, 1}, "Invalid DateTime"},
        DateCase{{42442.0, 7}, "Invalid DateTime"}, DateCase{{42442.0, 2}, ""},
        DateCase{{kNaN, 2}, ""}));

// A null pointer yields a null-status date, and a real pointer yields its value unchanged.
TEST(DateTime, NullPointerIsANullDate) {
    EXPECT_EQ(dateTimeOrNull(nullptr).m_status, kDateTimeNull);
    const COleDateTime value{12.5, 0};
    EXPECT_EQ(dateTimeOrNull(&value).m_dt, 12.5);
}

// Seconds are dropped after rounding, not rounded into minutes: 23:59:30 prints 2359, and
// 2958465.999 is 86313.6 s, which rounds to 23:58:34 and prints 2358.
TEST(DateTime, DayCountsRoundTripThroughTheFormatter) {
    EXPECT_EQ(formatQsoTime({oleDayCount(2016, 3, 13, 7, 5, 0), 0}), "2016-03-13 0705");
    EXPECT_EQ(formatQsoTime({oleDayCount(1899, 12, 29, 6, 0, 0), 0}), "1899-12-29 0600");
    EXPECT_EQ(formatQsoTime({oleDayCount(2024, 2, 29, 23, 59, 30), 0}), "2024-02-29 2359");
    // EXPECT_DOUBLE_EQ tolerates the few-ULP error from computing the fraction in floating point.
    EXPECT_DOUBLE_EQ(oleDayCount(1899, 12, 29, 6, 0, 0), -1.25);
}

} // namespace
} // namespace stats
