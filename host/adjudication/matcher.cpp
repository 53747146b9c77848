#include "host/adjudication/matcher.h"

#include "host/adjudication/call_distance.h"
#include "host/adjudication/near_calls.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

namespace ubaspring::adjudication {
namespace {

bool checkable(const LoggedQso& qso) {
    return qso.minute != kNoTime && qso.band != kNotListed && qso.mode != kNotListed;
}

class Matcher {
  public:
    Matcher(ContestLogs& logs, int tolerance)
        : logs_(logs), qsos_(logs.qsos()), tolerance_(tolerance), near_(logs) {
        const std::size_t n = qsos_.size();
        matches_.partner.assign(n, kNoPartner);
        matches_.loggers.assign(logs.calls().size(), 0);
        byCall_.resize(n);
        byTime_.resize(n);
        std::iota(byCall_.begin(), byCall_.end(), 0U);
        std::iota(byTime_.begin(), byTime_.end(), 0U);
        for (const Entrant& entrant : logs.entrants()) {
            const auto first = byCall_.begin() + entrant.first;
            const auto last = first + entrant.count;
            std::sort(first, last, [this](std::uint32_t a, std::uint32_t b) {
                return callKey(qsos_[a]) < callKey(qsos_[b]);
            });
            CallId previous = kNoPartner;
            for (auto at = first; at != last; ++at) {
                const CallId call = qsos_[*at].call;
                matches_.loggers[call] += call != previous ? 1 : 0;
                previous = call;
            }
            const auto timeFirst = byTime_.begin() + entrant.first;
            std::stable_sort(timeFirst, timeFirst + entrant.count,
                             [this](std::uint32_t a, std::uint32_t b) {
                                 return qsos_[a].minute < qsos_[b].minute;
                             });
        }
    }

    Matches run() {
        const std::vector<Entrant>& entrants = logs_.entrants();
        matches_.clockOffset.assign(entrants.size(), 0);
        // Twice: the second round counts the partners' clocks as the first found them.
        estimateClockOffsets();
        estimateClockOffsets();
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            for (std::uint32_t q = entrants[e].first; q < entrants[e].first + entrants[e].count;
                 ++q) {
                pairAsLogged(e, q);
            }
        }
        pairMiscopied();
        return std::move(matches_);
    }

  private:
    static std::tuple<CallId, std::uint8_t, std::uint8_t, std::int32_t>
    callKey(const LoggedQso& qso) {
        return {qso.call, qso.band, qso.mode, qso.minute};
    }

    bool free(std::uint32_t q) const { return matches_.partner[q] == kNoPartner; }

    // The QSOs of a log with a call, band and mode, in the order of byCall_.
    std::pair<std::vector<std::uint32_t>::const_iterator,
              std::vector<std::uint32_t>::const_iterator>
    withCall(const Entrant& log, CallId call, const LoggedQso& like) const {
        const auto first = byCall_.begin() + log.first;
        const auto last = first + log.count;
        const auto low = std::make_tuple(call, like.band, like.mode, kNoTime);
        const auto lower =
            std::lower_bound(first, last, low, [this](std::uint32_t r, const auto& k) {
                return callKey(qsos_[r]) < k;
            });
        auto upper = lower;
        while (upper != last && qsos_[*upper].call == call && qsos_[*upper].band == like.band &&
               qsos_[*upper].mode == like.mode) {
            ++upper;
        }
        return {lower, upper};
    }

    // Each log's clock against the others': the median difference between its times and its
    // partners' (their own clocks counted) over the QSOs that both logs hold once and only once,
    // whatever the difference. A log with fewer such QSOs than kClockSamples keeps its times.
    void estimateClockOffsets() {
        constexpr std::size_t kClockSamples = 5;
        std::vector<std::int32_t> offsets(logs_.entrants().size(), 0);
        std::vector<std::int32_t> samples;
        for (std::uint32_t e = 0; e < logs_.entrants().size(); ++e) {
            const Entrant& own = logs_.entrants()[e];
            samples.clear();
            for (std::uint32_t q = own.first; q < own.first + own.count; ++q) {
                const LoggedQso& qso = qsos_[q];
                const std::int32_t other = logs_.entrantOf(qso.call);
                if (!checkable(qso) || other == kNoEntrant ||
                    static_cast<std::uint32_t>(other) == e) {
                    continue;
                }
                const Entrant& them = logs_.entrants()[static_cast<std::size_t>(other)];
                const auto [first, last] = withCall(them, own.call, qso);
                const auto [mine, mineEnd] = withCall(own, qso.call, qso);
                if (last - first == 1 && mineEnd - mine == 1 && qsos_[*first].minute != kNoTime) {
                    samples.push_back(qso.minute - qsos_[*first].minute +
                                      matches_.clockOffset[static_cast<std::size_t>(other)]);
                }
            }
            if (samples.size() >= kClockSamples) {
                const auto middle =
                    samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
                std::nth_element(samples.begin(), middle, samples.end());
                offsets[e] = *middle;
            }
        }
        matches_.clockOffset = std::move(offsets);
    }

    // The time of a QSO of an entrant by the other logs' clocks.
    std::int32_t commonTime(std::uint32_t entrant, std::int32_t minute) const {
        return minute - matches_.clockOffset[entrant];
    }

    void pair(std::uint32_t a, std::uint32_t b) {
        matches_.partner[a] = b;
        matches_.partner[b] = a;
    }

    // Pass 1: the worked station's log holds this QSO under this entrant's call.
    void pairAsLogged(std::uint32_t entrant, std::uint32_t q) {
        const LoggedQso& qso = qsos_[q];
        const std::int32_t other = logs_.entrantOf(qso.call);
        if (!free(q) || !checkable(qso) || other == kNoEntrant ||
            static_cast<std::uint32_t>(other) == entrant) {
            return;
        }
        const Entrant& them = logs_.entrants()[static_cast<std::size_t>(other)];
        const CallId own = logs_.entrants()[entrant].call;
        const auto first = byCall_.begin() + them.first;
        const auto last = first + them.count;
        // The time the other log shows for this QSO, by its own clock.
        const std::int32_t theirClock =
            commonTime(entrant, qso.minute) + matches_.clockOffset[static_cast<std::size_t>(other)];
        const auto key = std::make_tuple(own, qso.band, qso.mode, theirClock - tolerance_);
        auto at = std::lower_bound(first, last, key, [this](std::uint32_t r, const auto& k) {
            return callKey(qsos_[r]) < k;
        });
        std::uint32_t best = kNoPartner;
        int bestGap = tolerance_ + 1;
        for (; at != last; ++at) {
            const LoggedQso& theirs = qsos_[*at];
            if (theirs.call != own || theirs.band != qso.band || theirs.mode != qso.mode ||
                theirs.minute > theirClock + tolerance_) {
                break;
            }
            const int gap = std::abs(theirs.minute - theirClock);
            if (free(*at) && gap < bestGap) {
                best = *at;
                bestGap = gap;
            }
        }
        if (best != kNoPartner) {
            pair(q, best);
        }
    }

    // A possible pair of pass 2: how many characters were miscopied in the two calls, how far
    // apart the times are.
    struct Candidate {
        int steps;
        int gap;
        std::uint32_t q;
        std::uint32_t r;
        auto operator<=>(const Candidate&) const = default;
    };

    // Two QSOs left over that only happen to be near in time and call rarely agree in a serial:
    // a true pair does on at least one side, unless both sides miscopied it.
    // How much of the exchange each side copied as the other logged it sent: the serial of
    // each side, and the section of each side that sends one.
    static int serialsCopied(const LoggedQso& a, const LoggedQso& b) {
        const auto copied = [](const LoggedQso& by, const LoggedQso& from) {
            return by.receivedSerial == from.sentSerial && by.receivedSerial != kNoSerial ? 1 : 0;
        };
        return copied(a, b) + copied(b, a);
    }
    static int sectionsCopied(const LoggedQso& a, const LoggedQso& b) {
        const auto copied = [](const LoggedQso& by, const LoggedQso& from) {
            return by.receivedSection == from.sentSection && by.receivedSection != kNoSection ? 1
                                                                                              : 0;
        };
        return copied(a, b) + copied(b, a);
    }

    // Pass 2: every QSO left over, looked for under miscopied calls on either side; the pairs
    // with the fewest miscopied characters are made first, then those nearest in time.
    void pairMiscopied() {
        std::vector<Candidate> candidates;
        const std::vector<Entrant>& entrants = logs_.entrants();
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            for (std::uint32_t q = entrants[e].first; q < entrants[e].first + entrants[e].count;
                 ++q) {
                collectCandidates(e, q, candidates);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const Candidate& candidate : candidates) {
            if (free(candidate.q) && free(candidate.r)) {
                pair(candidate.q, candidate.r);
            }
        }
    }

    void collectCandidates(std::uint32_t entrant, std::uint32_t q,
                           std::vector<Candidate>& candidates) {
        const LoggedQso& qso = qsos_[q];
        if (!free(q) || !checkable(qso)) {
            return;
        }
        const std::string_view own = logs_.callText(logs_.entrants()[entrant].call);
        // A logged call that other entrants logged too is a station that was on the air: that
        // it was miscopied for another takes a serial that agrees on both sides.
        const auto onTheAir = [this](CallId call) { return matches_.loggers[call] >= 2; };
        const auto consider = [&](std::uint32_t them, int callSteps) {
            const Entrant& log = logs_.entrants()[them];
            const auto first = byTime_.begin() + log.first;
            const auto last = first + log.count;
            const std::int32_t theirClock =
                commonTime(entrant, qso.minute) + matches_.clockOffset[them];
            auto at = std::lower_bound(
                first, last, theirClock - tolerance_,
                [this](std::uint32_t r, std::int32_t minute) { return qsos_[r].minute < minute; });
            for (; at != last && qsos_[*at].minute <= theirClock + tolerance_; ++at) {
                const LoggedQso& theirs = qsos_[*at];
                if (!free(*at) || theirs.band != qso.band || theirs.mode != qso.mode) {
                    continue;
                }
                const bool doubted = (callSteps > 0 && onTheAir(qso.call)) ||
                                     (logs_.callText(theirs.call) != own && onTheAir(theirs.call));
                const int serials = serialsCopied(qso, theirs);
                if (serials == 0 || (doubted && serials + sectionsCopied(qso, theirs) < 2)) {
                    continue;
                }
                const int steps =
                    callSteps + callDistance(logs_.callText(theirs.call), own, kNearCallDistance);
                // More miscopied characters than two in all would pair QSOs that only happen to
                // be near.
                if (steps <= kNearCallDistance) {
                    candidates.push_back({steps, std::abs(theirs.minute - theirClock), q, *at});
                }
            }
        };
        if (const std::int32_t worked = logs_.entrantOf(qso.call);
            worked != kNoEntrant && static_cast<std::uint32_t>(worked) != entrant) {
            consider(static_cast<std::uint32_t>(worked), 0);
        }
        const std::string_view logged = logs_.callText(qso.call);
        for (const std::uint32_t them : near_.entrantsNear(qso.call)) {
            if (them != entrant) {
                consider(them, callDistance(logged, logs_.callText(logs_.entrants()[them].call),
                                            kNearCallDistance));
            }
        }
    }

    ContestLogs& logs_;
    const std::vector<LoggedQso>& qsos_;
    int tolerance_;
    NearCalls near_;
    Matches matches_;
    std::vector<std::uint32_t> byCall_; // each entrant's QSOs by call, band, mode and time
    std::vector<std::uint32_t> byTime_; // each entrant's QSOs by time
};

} // namespace

Matches crossCheck(ContestLogs& logs, int toleranceMinutes) {
    return Matcher(logs, toleranceMinutes).run();
}

} // namespace ubaspring::adjudication
