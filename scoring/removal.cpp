#include "scoring/removal.h"

#include "facts/contest_rules.h"

namespace stats {
namespace {

bool sameTime(const COleDateTime& a, const COleDateTime& b) {
    return a.m_status == b.m_status && (a.m_status != kDateTimeValid || a.m_dt == b.m_dt);
}

} // namespace

int removeQso(ContestLog& log, const QsoArguments& qso) {
    const std::size_t mode = rules::modeIndex(qso.mode);
    if (mode == rules::kNotListed) {
        return 0;
    }
    if (qso.exchangeReceived.empty() || qso.exchangeSent.empty()) {
        return 0;
    }
    const std::size_t band = rules::bandIndex(qso.band);
    if (band == rules::kNotListed) {
        return 1; // no record has that band
    }

    // The QSO logged at the given time is the one the operator deleted (the oldest, when several
    // were logged at that time); without a usable time, the oldest record of the QSO goes.
    const COleDateTime time = dateTimeOrNull(qso.time);
    std::uint32_t oldest = kNoRecord;
    std::uint32_t atThatTime = kNoRecord;
    log.forEachSameQso(qso.call, band, mode, [&](std::uint32_t number, const CInfo& record) {
        oldest = number; // newest first: the last one visited is the oldest
        if (time.m_status != kDateTimeNull && sameTime(record.time(), time)) {
            atThatTime = number;
        }
    });
    if (oldest != kNoRecord) {
        log.remove(atThatTime != kNoRecord ? atThatTime : oldest);
    }
    return 1;
}

} // namespace stats
