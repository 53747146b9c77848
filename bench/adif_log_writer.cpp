// The benchmark log as an ADIF file, written QSO by QSO so that a log of a million QSOs is never
// held in memory.
#include "bench/adif_log_writer.h"

#include "bench/qso_generator.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace stats::bench {
namespace {

// The calendar date and time of a day count (days since 1899-12-30), to the second.
struct Moment {
    // Fields hold calendar values as momentOf returns them: month 1 to 12, day from 1, hour 0 to
    // 23, minute and second 0 to 59.
    int year, month, day, hour, minute, second;
};

// Rounds to the nearest second first, so a day fraction a hair below a whole second still gives
// that second. It then counts days from 0000-03-01 and splits them into 400-year eras of 146097
// days. Example: 25569.0 gives days 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306,
// monthIndex 10, and so 1970-01-01 00:00:00.
Moment momentOf(double dayCount) {
    const long long seconds = std::llround(dayCount * 86400.0);
    // 25569 moves the count from 1899-12-30 to 1970-01-01, and 719468 moves it on to the
    // March-based epoch.
    long long days = seconds / 86400 - 25569 + 719468; // days since 0000-03-01
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    // The subtractions take out the leap days of the era, so every year of it divides by 365.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March, with February last so its leap day ends the year; five months span
    // 153 days.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // Months 1 and 2 belong to the calendar year after the March-based year they were counted in.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    const long long inDay = seconds % 86400;
    return {year,
            month,
            day,
            static_cast<int>(inDay / 3600),
            static_cast<int>(inDay / 60 % 60),
            static_cast<int>(inDay % 60)};
}

// Writes one ADIF field as <NAME:length>value. The length is the byte count of the value, so a
// reader never has to look for a delimiter inside it. A space separates this field from the next.
void field(std::FILE* out, const char* name, const std::string& value) {
    std::fprintf(out, "<%s:%zu>%s ", name, value.size(), value.c_str());
}

} // namespace

// Streams one <EOR> record per generated QSO after a free-text header closed by <EOH>. The
// frequency goes out in MHz with six decimals, so 14025000 Hz becomes "14.025000".
bool writeAdifLog(std::size_t count, const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "Benchmark log of %zu QSOs\n<ADIF_VER:5>3.1.4 <EOH>\n", count);
    // 32 bytes holds each formatted date, time or frequency; snprintf truncates rather than
    // overruns.
    char text[32];
    QsoGenerator generator = benchGenerator(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BenchQso qso = generator.next();
        const Moment m = momentOf(qso.time.m_dt);
        field(out, "CALL", qso.call);
        std::snprintf(text, sizeof text, "%04d%02d%02d", m.year, m.month, m.day);
        field(out, "QSO_DATE", text);
        std::snprintf(text, sizeof text, "%02d%02d%02d", m.hour, m.minute, m.second);
        field(out, "TIME_ON", text);
        field(out, "BAND", qso.band);
        std::snprintf(text, sizeof text, "%.6f", qso.frequencyHz / 1e6);
        field(out, "FREQ", text);
        field(out, "MODE", qso.mode);
        field(out, "RST_SENT", qso.rstSent);
        field(out, "RST_RCVD", qso.rstReceived);
        field(out, "STX_STRING", qso.exchangeSent);
        field(out, "SRX_STRING", qso.exchangeReceived);
        field(out, "STATION_CALLSIGN", kOwnCall);
        std::fprintf(out, "<EOR>\n");
    }
    // The stream's error flag is read before fclose, because the stream cannot be queried once it
    // is closed. Both this check and the close must succeed.
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written;
}

} // namespace stats::bench
