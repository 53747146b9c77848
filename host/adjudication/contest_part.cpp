/*
 * Picks the contest part a folder of logs belongs to by counting its QSOs. It counts per band and
 * mode, and per UTC day, then takes the busiest band. For band 0 it also takes the busier mode,
 * and it takes the busiest day, with the part starting at 07:00 and lasting kPartHours.
 * onBandAndMode tests a QSO against the chosen band and modes, and describe turns a part back into
 * text.
 */
#include "host/adjudication/contest_part.h"

#include "facts/contest_rules.h"
#include "platform/date_time.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace ubaspring::adjudication {
namespace {

constexpr std::int32_t kMinutesPerDay = 24 * 60;
constexpr std::uint8_t kCw = 0; // place of "CW" in stats::rules::kModes

// Every listed mode other than CW counts as phone.
bool isPhone(std::uint8_t mode) {
    return mode != kNotListed && mode != kCw;
}

} // namespace

bool ContestPart::onBandAndMode(const LoggedQso& qso) const {
    // A QSO with an unlisted mode never matches; CW is tested against the cw flag and any other
    // listed mode against phone.
    return qso.band == band && qso.mode != kNotListed && (qso.mode == kCw ? cw : phone);
}

std::string ContestPart::describe() const {
    if (band == kNotListed) {
        return "no contest band";
    }
    std::string text(stats::rules::kBands[band]);
    text += cw && phone ? " CW and phone" : cw ? " CW" : " phone";
    if (start != kNoTime) {
        // Removing 07:00 gives midnight of the part's day, and dividing by 1440 gives the date as
        // whole days: start 64800420 gives day 45000.0.
        const COleDateTime day{static_cast<double>(start - kPartStartHour * 60) / kMinutesPerDay,
                               stats::kDateTimeValid};
        // Only the date is taken from the formatted time; the hours are fixed text that match
        // kPartStartHour 7 and kPartHours 4.
        text += ", " + stats::formatQsoTime(day).substr(0, 10) + " 07:00-11:00 UTC";
    }
    return text;
}

ContestPart contestPartOf(const ContestLogs& logs) {
    std::array<std::size_t, stats::rules::kBands.size()> cw{};
    std::array<std::size_t, stats::rules::kBands.size()> phone{};
    // Day number of a QSO, minute / 1440, mapped to its QSO count.
    std::unordered_map<std::int32_t, std::size_t> days;
    for (const LoggedQso& qso : logs.qsos()) {
        if (qso.band == kNotListed || qso.mode == kNotListed) {
            continue;
        }
        // Adds one to the phone or CW count of the QSO's band; QSOs with an unlisted band or mode
        // were skipped above.
        ++(isPhone(qso.mode) ? phone : cw)[qso.band];
        if (qso.minute != kNoTime) {
            ++days[qso.minute / kMinutesPerDay];
        }
    }
    ContestPart part;
    std::size_t most = 0;
    // The strict comparison keeps the lower band index on a tie; with no counted QSO, band stays
    // kNotListed.
    for (std::size_t band = 0; band < cw.size(); ++band) {
        if (cw[band] + phone[band] > most) {
            most = cw[band] + phone[band];
            part.band = static_cast<std::uint8_t>(band);
        }
    }
    // 80m has a CW part and a phone part; the VHF parts take both modes.
    if (part.band == 0) {
        // On band 0 a tie between CW and phone picks CW.
        part.cw = cw[0] >= phone[0];
        part.phone = !part.cw;
    }
    // Orders days by count, and on equal counts treats the later day as smaller, so the busiest
    // day wins and the earliest of equally busy days is taken.
    const auto day = std::max_element(days.begin(), days.end(), [](const auto& a, const auto& b) {
        return a.second < b.second || (a.second == b.second && a.first > b.first);
    });
    if (day != days.end()) {
        // Day 45000 gives start 64800000 + 420 = 64800420 and end 64800660.
        part.start = day->first * kMinutesPerDay + kPartStartHour * 60;
        part.end = part.start + kPartHours * 60;
    }
    return part;
}

} // namespace ubaspring::adjudication
