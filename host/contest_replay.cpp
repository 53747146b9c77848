#include "host/contest_replay.h"

#include "platform/text.h"
#include "scoring/section_table.h"

#include <algorithm>
#include <array>

namespace ubaspring {
namespace {

constexpr std::array<std::string_view, 3> kContestBands = {"80m", "6m", "2m"};
constexpr std::array<std::string_view, 3> kContestModes = {"CW", "SSB", "FM"};

bool isOneOf(std::string_view text, const std::array<std::string_view, 3>& list) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

void startContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                  const std::string& ownPrefix) {
    plugin.ResetStats0("", cabrillo ? 1 : 0, ownCall.c_str(), nullptr, nullptr, "", "", "", "", "",
                       "", "", "", "", ownPrefix.c_str(), 0, 0, 0, 0.0, 0.0, "", "", "");
}

int addQso(StatsPlugin& plugin, const QsoFields& q) {
    // The plug-in copies the time; a copy here keeps the record itself untouched.
    COleDateTime time = q.time.value_or(COleDateTime{});
    COleDateTime* timePointer = q.time ? &time : nullptr;
    return plugin.AddData0(q.ownCall.c_str(), q.call.c_str(), timePointer, nullptr, nullptr,
                           nullptr, 0, q.frequencyHz, q.mode.c_str(), q.rstSent.c_str(),
                           q.rstReceived.c_str(), q.exchangeSent.c_str(),
                           q.exchangeReceived.c_str(), "", "", "", "", "", "", "", "", "",
                           q.prefix.c_str(), 0, 0, 0, 0.0, 0.0, "", "", "", q.band.c_str(), "");
}

ReplayCounts replayContest(StatsPlugin& plugin, bool cabrillo, const std::string& ownCall,
                           const std::string& ownPrefix, const std::vector<QsoFields>& qsos,
                           const std::function<void(std::size_t)>& progress,
                           const QsoObserver& observer) {
    startContest(plugin, cabrillo, ownCall, ownPrefix);
    ReplayCounts counts;
    for (const QsoFields& q : qsos) {
        const int answer = addQso(plugin, q);
        ++(answer != 0 ? counts.stored : counts.rejected);
        if (observer) {
            observer(q, answer);
        }
        progress(counts.stored + counts.rejected);
    }
    return counts;
}

int checkCall(StatsPlugin& plugin, const std::string& call, const std::string& band,
              const std::string& exchange, const std::string& prefix) {
    char buffer[50] = {};
    return plugin.CheckCall0(call.c_str(), 0, 0, "", "", "", "", "", "", "", "", "",
                             exchange.c_str(), prefix.c_str(), 0, 0, 0, 0.0, 0.0, "", "", "", "",
                             "", band.c_str(), band.c_str(), buffer, nullptr);
}

std::string_view checkAnswerText(int code) {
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

std::vector<std::string> checkNotes(int answer, std::string_view band, std::string_view prefix,
                                    bool belgianOwnStation, std::string_view exchange) {
    std::vector<std::string> notes;
    if (!isOneOf(band, kContestBands)) {
        notes.push_back(std::string(band) + " is not a contest band (80m, 6m, 2m)");
    }
    // The section closes the exchange: three letters, or two ("RK", "SE").
    const std::string text = stats::text::upperCase(stats::text::trim(exchange));
    const auto endsInSection = [&text](std::size_t length) {
        return text.size() >= length &&
               stats::isAcceptableSection(std::string_view(text).substr(text.size() - length));
    };
    const bool hasSection = endsInSection(3) || endsInSection(2);
    const bool aboutMultiplier = answer == 1 || answer == 2;
    if (aboutMultiplier && !belgianOwnStation && prefix == "ON" && !hasSection) {
        notes.push_back("no UBA section given (--exchange \"NR SEC\"), so the answer cannot "
                        "tell whether the section is new");
    }
    return notes;
}

std::vector<std::string> countingBands(const std::vector<QsoFields>& qsos) {
    std::vector<std::string> bands;
    for (const QsoFields& qso : qsos) {
        if (isOneOf(qso.band, kContestBands) && isOneOf(qso.mode, kContestModes) &&
            !qso.exchangeSent.empty() && !qso.exchangeReceived.empty() &&
            std::find(bands.begin(), bands.end(), qso.band) == bands.end()) {
            bands.push_back(qso.band);
        }
    }
    return bands;
}

} // namespace ubaspring
