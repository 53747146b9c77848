/*
 * Wraps the plug-in's exports: the reset, adding and removing a QSO, and a call check, filling
 * every argument these calls leave unused with empty text or zero. replayContest ties them
 * together. It resets once, runs afterStart, then takes QSOs from the source one at a time,
 * counting each stored or rejected and telling the observer.
 */
#include "host/contest_replay.h"

#include "facts/contest_rules.h"

namespace ubaspring {

void startContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                  const std::string& ownPrefix) {
    // Only the Cabrillo flag (1 or 0), the own call and the own prefix carry values.
    plugin.ResetStats0("", cabrillo ? 1 : 0, ownCall.c_str(), nullptr, nullptr, "", "", "", "", "",
                       "", "", "", "", ownPrefix.c_str(), 0, 0, 0, 0.0, 0.0, "", "", "");
}

int addQso(StatsPlugin& plugin, const QsoFields& q) {
    // The default time is only storage: a null pointer is passed when the QSO has no time.
    const COleDateTime time = q.time.value_or(COleDateTime{});
    // The pointers point into q's strings, which live until the call returns.
    return addQso(plugin,
                  {q.ownCall.c_str(), q.call.c_str(), q.time ? &time : nullptr, q.frequencyHz,
                   q.mode.c_str(), q.rstSent.c_str(), q.rstReceived.c_str(), q.exchangeSent.c_str(),
                   q.exchangeReceived.c_str(), q.prefix.c_str(), q.band.c_str()});
}

int addQso(StatsPlugin& plugin, const QsoHandover& q) {
    // The plug-in copies the time; a copy here keeps the caller's untouched.
    COleDateTime time = q.time != nullptr ? *q.time : COleDateTime{};
    return plugin.AddData0(q.ownCall, q.call, q.time != nullptr ? &time : nullptr, nullptr, nullptr,
                           nullptr, 0, q.frequencyHz, q.mode, q.rstSent, q.rstReceived,
                           q.exchangeSent, q.exchangeReceived, "", "", "", "", "", "", "", "", "",
                           q.prefix, 0, 0, 0, 0.0, 0.0, "", "", "", q.band, "");
}

int removeQso(StatsPlugin& plugin, const QsoHandover& q) {
    // Copied as in addQso, so the caller's time stays untouched.
    COleDateTime time = q.time != nullptr ? *q.time : COleDateTime{};
    return plugin.RemoveData0(q.ownCall, q.call, q.time != nullptr ? &time : nullptr, nullptr,
                              nullptr, nullptr, 0, q.frequencyHz, q.mode, q.rstSent, q.rstReceived,
                              q.exchangeSent, q.exchangeReceived, "", "", "", "", "", "", "", "",
                              "", q.prefix, 0, 0, 0, 0.0, 0.0, "", "", "", q.band, "");
}

ReplayCounts replayContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                           const std::string& ownPrefix, const QsoSource& qsos,
                           const QsoObserver& observer, const std::function<void()>& afterStart) {
    startContest(plugin, cabrillo, ownCall, ownPrefix);
    // afterStart runs between the reset and the first QSO.
    if (afterStart) {
        afterStart();
    }
    ReplayCounts counts;
    qsos([&](const QsoFields& qso) {
        // Any nonzero answer counts as stored, and the observer gets 1 or 0.
        const int stored = addQso(plugin, qso) != 0 ? 1 : 0;
        ++(stored != 0 ? counts.stored : counts.rejected);
        if (observer) {
            observer(qso, stored);
        }
    });
    return counts;
}

int checkCall(StatsPlugin& plugin, const std::string& call, const std::string& band,
              const std::string& exchange, const std::string& prefix) {
    // A zeroed 50-byte buffer for the plug-in's reply; it is dropped on return.
    char buffer[50] = {};
    return plugin.CheckCall0(call.c_str(), 0, 0, "", "", "", "", "", "", "", "", "",
                             exchange.c_str(), prefix.c_str(), 0, 0, 0, 0.0, 0.0, "", "", "", "",
                             "", band.c_str(), band.c_str(), buffer, nullptr);
}

std::string_view checkAnswerText(int code) {
    // Any other code, 3 for example, reads "unknown answer".
    switch (code) {
    case 0:
        return "duplicate";
    case 1:
        return "no new multiplier";
    case 2:
        return "new multiplier";
    case 4:
        return "not valid here";
    default:
        return "unknown answer";
    }
}

bool countsInContest(const QsoFields& qso) {
    // For example, an 80m CW QSO with an empty received exchange does not count.
    return stats::rules::isContestBand(qso.band) && stats::rules::isContestMode(qso.mode) &&
           !qso.exchangeSent.empty() && !qso.exchangeReceived.empty();
}

} // namespace ubaspring
