#include "host/contest_parts.h"

#include "facts/contest_rules.h"
#include "host/contest_replay.h"
#include "platform/date_time.h"

#include <cmath>

namespace ubaspring {
namespace {

// The band on which CW and phone are parts of their own.
constexpr std::string_view kTwoModeBand = "80m";

// The days of the dates a date text can show, 0100-01-01 to 9999-12-31.
constexpr long long kFirstDay = -657434;
constexpr long long kLastDay = 2958465;

// The QSO's date as a day count, rounded to the second as the plug-in writes its time.
std::optional<long long> dayOf(const QsoFields& qso) {
    if (!qso.time || qso.time->m_status != stats::kDateTimeValid) {
        return std::nullopt;
    }
    const double day = std::floor(qso.time->m_dt + 0.5 / 86400.0);
    if (!(day >= static_cast<double>(kFirstDay) && day <= static_cast<double>(kLastDay))) {
        return std::nullopt;
    }
    return static_cast<long long>(day);
}

bool isCwPart(const QsoFields& qso) {
    return qso.band == kTwoModeBand && qso.mode == "CW";
}

// Date, band and mode in one number; none for a band that is no contest band, which makes no
// part.
std::optional<std::uint64_t> keyOf(const QsoFields& qso) {
    const std::size_t band = stats::rules::bandIndex(qso.band);
    if (band == stats::rules::kNotListed) {
        return std::nullopt;
    }
    // Days lie within kFirstDay..kLastDay; the day after the last stands for no date.
    const auto day = static_cast<std::uint64_t>(dayOf(qso).value_or(kLastDay + 1) - kFirstDay);
    return day << 3 | static_cast<std::uint64_t>(band) << 1 | (isCwPart(qso) ? 1U : 0U);
}

ContestPart partFor(const QsoFields& qso) {
    ContestPart part;
    part.day = dayOf(qso);
    part.band = qso.band;
    part.cw = isCwPart(qso);
    std::string mode;
    if (part.band == kTwoModeBand) {
        mode = part.cw ? "CW" : "phone";
    }
    const std::string date =
        part.day ? stats::formatQsoTime({static_cast<double>(*part.day), stats::kDateTimeValid})
                       .substr(0, 10)
                 : std::string();
    part.name = part.band + (mode.empty() ? "" : " " + mode) +
                (part.day ? " on " + date : std::string(" (no date)"));
    part.tag = part.band + (mode.empty() ? "" : "-" + mode) + "-" + (part.day ? date : "undated");
    return part;
}

} // namespace

void ContestParts::note(const QsoFields& qso) {
    if (!countsInContest(qso)) {
        return;
    }
    const auto [entry, added] = byKey_.try_emplace(*keyOf(qso), parts_.size());
    if (added) {
        parts_.push_back(partFor(qso));
    }
    if (keepLast_) {
        parts_[entry->second].lastCounting = qso;
    }
}

std::size_t ContestParts::find(const QsoFields& qso) const {
    const std::optional<std::uint64_t> key = keyOf(qso);
    const auto found = key ? byKey_.find(*key) : byKey_.end();
    return found != byKey_.end() ? found->second : parts_.size();
}

std::size_t ContestParts::partOf(const QsoFields& qso) const {
    if (const std::size_t at = find(qso); at < parts_.size()) {
        return at;
    }
    // A QSO that makes no part of its own: its date and band, else its date.
    const std::optional<long long> day = dayOf(qso);
    std::optional<std::size_t> sameDay;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].day != day) {
            continue;
        }
        if (parts_[i].band == qso.band) {
            return i;
        }
        sameDay = sameDay.value_or(i);
    }
    return sameDay.value_or(0);
}

std::string ContestParts::names() const {
    // A log of many days would make a line of hundreds of names.
    constexpr std::size_t kNamed = 8;
    std::string text;
    for (std::size_t i = 0; i < parts_.size() && i < kNamed; ++i) {
        text += (text.empty() ? "" : ", ") + parts_[i].name;
    }
    if (parts_.size() > kNamed) {
        text += " and " + std::to_string(parts_.size() - kNamed) + " more";
    }
    return text;
}

} // namespace ubaspring
