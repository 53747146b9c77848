#pragma once

// Which part of the contest a folder of logs is: each part is one band (80m in one mode, CW or
// phone; 6m and 2m in both) on one Sunday from 07:00 to 11:00 UTC. The folder tells by its QSOs:
// the band, mode and date most of them were made on.

#include "host/adjudication/contest_logs.h"

#include <cstdint>
#include <string>

namespace ubaspring::adjudication {

struct ContestPart {
    std::uint8_t band = kNotListed;
    bool cw = true;               // CW counts (80m CW, 6m, 2m)
    bool phone = true;            // SSB and FM count (80m phone, 6m, 2m)
    std::int32_t start = kNoTime; // 07:00 UTC of the part's day, in minutes as LoggedQso
    std::int32_t end = kNoTime;   // 11:00 UTC: a QSO logged at 11:00 is outside

    bool onBandAndMode(const LoggedQso& qso) const;
    bool inHours(std::int32_t minute) const {
        return minute != kNoTime && minute >= start && minute < end;
    }
    // "80m CW, 2024-03-03 07:00-11:00 UTC"
    std::string describe() const;
};

inline constexpr std::int32_t kPartStartHour = 7;
inline constexpr std::int32_t kPartHours = 4;

ContestPart contestPartOf(const ContestLogs& logs);

} // namespace ubaspring::adjudication
