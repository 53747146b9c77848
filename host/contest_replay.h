#pragma once

// A contest driven through the plug-in's exports in the order the logging program uses: one
// reset, one AddData0 per QSO in the order the source gives, then the result or a call check. The
// QSOs come from a source one at a time, as they are read.

#include "host/qso_fields.h"
#include "host/stats_plugin.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct ReplayCounts {
    std::size_t stored = 0;
    std::size_t rejected = 0;
};

// ResetStats0 with the Cabrillo flag, the own call and the own prefix.
void startContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                  const std::string& ownPrefix);

// AddData0 for one QSO: 1 when the plug-in stored it, 0 when it rejected it.
int addQso(StatsPlugin& plugin, const QsoFields& qso);

// One QSO as the QSO exports take it: texts that end in a NUL, kept alive by the caller, so that
// QSOs kept in memory are handed over where they lie. A null time is a QSO without a date.
struct QsoHandover {
    const char* ownCall = "";
    const char* call = "";
    const COleDateTime* time = nullptr;
    unsigned frequencyHz = 0;
    const char* mode = "";
    const char* rstSent = "";
    const char* rstReceived = "";
    const char* exchangeSent = "";
    const char* exchangeReceived = "";
    const char* prefix = "";
    const char* band = "";
};

// AddData0 for one QSO: 1 when the plug-in stored it, 0 when it rejected it.
int addQso(StatsPlugin& plugin, const QsoHandover& qso);

// RemoveData0 for one QSO, as a logging program withdraws a QSO its operator deleted: the
// plug-in removes its record of that call, band, mode and time.
int removeQso(StatsPlugin& plugin, const QsoHandover& qso);

// Hands each QSO of a log to its argument, in log order.
using QsoSource = std::function<void(const std::function<void(const QsoFields&)>&)>;

// Told of each QSO right after its AddData0, with the plug-in's answer: 1 stored, 0 rejected.
using QsoObserver = std::function<void(const QsoFields& qso, int stored)>;

// ResetStats0 with the Cabrillo flag, the own call and the own prefix, afterStart when given,
// then every QSO of the source; observer, when given, hears of each.
ReplayCounts replayContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                           const std::string& ownPrefix, const QsoSource& qsos,
                           const QsoObserver& observer = {},
                           const std::function<void()>& afterStart = {});

// CheckCall0 for a station on a band (both band arguments the same band).
int checkCall(StatsPlugin& plugin, const std::string& call, const std::string& band,
              const std::string& exchange, const std::string& prefix);

// The answer of a call check in words: "duplicate", "new multiplier", ...
std::string_view checkAnswerText(int code);

// Whether a QSO counts in the contest, and so is stored by the plug-in: a contest band and mode,
// both exchanges given.
bool countsInContest(const QsoFields& qso);

} // namespace ubaspring
