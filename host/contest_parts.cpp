#include "host/contest_parts.h"

#include "facts/contest_rules.h"
#include "platform/date_time.h"

#include <cmath>

namespace ubaspring {
namespace {

// The band on which CW and phone are parts of their own.
constexpr std::string_view kTwoModeBand = "80m";

// The days of the dates a date text can show, 0100-01-01 to 9999-12-31.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;

// The QSO's date as a day count, rounded to the second as the plug-in writes its time.
std::optional<long long> dayOf(const QsoFields& qso) {
    if (!qso.time || qso.time->m_status != stats::kDateTimeValid) {
        return std::nullopt;
    }
    const double day = std::floor(qso.time->m_dt + 0.5 / 86400.0);
    if (!(day >= kFirstDay && day <= kLastDay)) {
        return std::nullopt;
    }
    return static_cast<long long>(day);
}

bool isCwPart(const QsoFields& qso) {
    return qso.band == kTwoModeBand && qso.mode == "CW";
}

bool counts(const QsoFields& qso) {
    return stats::rules::isContestBand(qso.band) && stats::rules::isContestMode(qso.mode) &&
           !qso.exchangeSent.empty() && !qso.exchangeReceived.empty();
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
    if (!counts(qso)) {
        return;
    }
    std::size_t at = find(qso);
    if (at == parts_.size()) {
        parts_.push_back(partFor(qso));
    }
    if (keepLast_) {
        parts_[at].lastCounting = qso;
    }
}

std::size_t ContestParts::find(const QsoFields& qso) const {
    const std::optional<long long> day = dayOf(qso);
    const bool cw = isCwPart(qso);
    const auto matches = [&](const ContestPart& part) {
        return part.day == day && part.cw == cw && part.band == qso.band;
    };
    if (last_ < parts_.size() && matches(parts_[last_])) {
        return last_;
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (matches(parts_[i])) {
            return last_ = i;
        }
    }
    return parts_.size();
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
    std::string text;
    for (const ContestPart& part : parts_) {
        text += (text.empty() ? "" : ", ") + part.name;
    }
    return text;
}

} // namespace ubaspring
