#include "host/adjudication/matcher.h"

#include "host/adjudication/call_distance.h"
#include "host/adjudication/near_calls.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace ubaspring::adjudication {
namespace {

constexpr std::int32_t kLargestClockOffset = 24 * 60;

bool checkable(const LoggedQso& qso) {
    return qso.minute != kNoTime && qso.band != kNotListed && qso.mode != kNotListed;
}

// A QSO filed under its logged call, the sort key kept beside the QSO's number so that searching
// a log by call reads only these 16 bytes, not the QSO records they point to.
struct ByCall {
    CallId call;
    std::uint8_t band;
    std::uint8_t mode;
    std::int32_t minute;
    std::uint32_t q;

    auto key() const { return std::make_tuple(call, band, mode, minute); }
    bool sameKind(const ByCall& other) const {
        return call == other.call && band == other.band && mode == other.mode;
    }
};

class Matcher {
  public:
    Matcher(ContestLogs& logs, int tolerance)
        : logs_(logs), qsos_(logs.qsos()), tolerance_(tolerance), near_(logs) {
        const std::size_t n = qsos_.size();
        matches_.partner.assign(n, kNoPartner);
        matches_.loggers.assign(logs.calls().size(), 0);
        byCall_.reserve(n);
        for (std::uint32_t q = 0; q < n; ++q) {
            const LoggedQso& qso = qsos_[q];
            byCall_.push_back({qso.call, qso.band, qso.mode, qso.minute, q});
        }
        for (const Entrant& entrant : logs.entrants()) {
            const auto first = byCall_.begin() + entrant.first;
            const auto last = first + entrant.count;
            std::sort(first, last,
                      [](const ByCall& a, const ByCall& b) { return a.key() < b.key(); });
            CallId previous = kNoPartner;
            for (auto at = first; at != last; ++at) {
                matches_.loggers[at->call] += at->call != previous ? 1 : 0;
                previous = at->call;
            }
        }
    }

    Matches run() {
        const std::vector<Entrant>& entrants = logs_.entrants();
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
    bool free(std::uint32_t q) const { return matches_.partner[q] == kNoPartner; }

    using ByCallAt = std::vector<ByCall>::const_iterator;

    // The QSOs of a log from a time on with a call, band and mode, in the order of byCall_.
    ByCallAt firstWithCall(const Entrant& log, CallId call, std::uint8_t band, std::uint8_t mode,
                           std::int32_t minute) const {
        const auto first = byCall_.begin() + log.first;
        const auto last = first + log.count;
        const auto key = std::make_tuple(call, band, mode, minute);
        return std::lower_bound(first, last, key,
                                [](const ByCall& entry, const auto& k) { return entry.key() < k; });
    }

    // How many QSOs of a log have a call, band and mode: the first of them and their count.
    std::pair<ByCallAt, std::ptrdiff_t> withCall(const Entrant& log, CallId call, std::uint8_t band,
                                                 std::uint8_t mode) const {
        const ByCallAt lower = firstWithCall(log, call, band, mode, kNoTime);
        const ByCallAt last = byCall_.begin() + log.first + log.count;
        ByCallAt upper = lower;
        while (upper != last && upper->call == call && upper->band == band && upper->mode == mode) {
            ++upper;
        }
        return {lower, upper - lower};
    }

    // Each log's clock against the others': the median difference between its times and its
    // partners' (their own clocks counted) over the QSOs that both logs hold once and only once,
    // whatever the difference. The differences are taken once; the median is taken twice, the
    // second time with the partners' clocks as the first found them. A log with fewer such QSOs
    // than kClockSamples keeps its times.
    void estimateClockOffsets() {
        constexpr std::size_t kClockSamples = 5;
        const std::vector<Entrant>& entrants = logs_.entrants();
        struct Sample {
            std::int32_t difference;
            std::uint32_t partner;
        };
        std::vector<Sample> samples;
        std::vector<std::size_t> firstSample(entrants.size() + 1, 0);
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            firstSample[e] = samples.size();
            const Entrant& own = entrants[e];
            const auto first = byCall_.begin() + own.first;
            const auto last = first + own.count;
            // In call order, a QSO held once is one whose neighbours differ in call, band or mode.
            for (auto at = first; at != last; ++at) {
                if ((at != first && at->sameKind(at[-1])) ||
                    (at + 1 != last && at->sameKind(at[1]))) {
                    continue;
                }
                const std::int32_t other = logs_.entrantOf(at->call);
                if (at->minute == kNoTime || at->band == kNotListed || at->mode == kNotListed ||
                    other == kNoEntrant || static_cast<std::uint32_t>(other) == e) {
                    continue;
                }
                const auto [theirs, count] = withCall(entrants[static_cast<std::size_t>(other)],
                                                      own.call, at->band, at->mode);
                if (count == 1 && theirs->minute != kNoTime) {
                    samples.push_back(
                        {at->minute - theirs->minute, static_cast<std::uint32_t>(other)});
                }
            }
        }
        firstSample[entrants.size()] = samples.size();
        matches_.clockOffset.assign(entrants.size(), 0);
        std::vector<std::int32_t> offsets(entrants.size(), 0);
        std::vector<std::int32_t> differences;
        for (int round = 0; round < 2; ++round) {
            for (std::size_t e = 0; e < entrants.size(); ++e) {
                if (firstSample[e + 1] - firstSample[e] < kClockSamples) {
                    continue;
                }
                differences.clear();
                for (std::size_t i = firstSample[e]; i < firstSample[e + 1]; ++i) {
                    differences.push_back(samples[i].difference +
                                          matches_.clockOffset[samples[i].partner]);
                }
                const auto middle =
                    differences.begin() + static_cast<std::ptrdiff_t>(differences.size() / 2);
                std::nth_element(differences.begin(), middle, differences.end());
                // A clock more than a day off is a wrong date, which no offset mends.
                offsets[e] = std::abs(*middle) <= kLargestClockOffset ? *middle : 0;
            }
            matches_.clockOffset = offsets;
        }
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
        const auto last = byCall_.begin() + them.first + them.count;
        // The time the other log shows for this QSO, by its own clock.
        const std::int32_t theirClock =
            commonTime(entrant, qso.minute) + matches_.clockOffset[static_cast<std::size_t>(other)];
        std::uint32_t best = kNoPartner;
        int bestGap = tolerance_ + 1;
        for (auto at = firstWithCall(them, own, qso.band, qso.mode, theirClock - tolerance_);
             at != last; ++at) {
            if (at->call != own || at->band != qso.band || at->mode != qso.mode ||
                at->minute > theirClock + tolerance_) {
                break;
            }
            const int gap = std::abs(at->minute - theirClock);
            if (free(at->q) && gap < bestGap) {
                best = at->q;
                bestGap = gap;
            }
        }
        if (best != kNoPartner) {
            pair(q, best);
        }
    }

    // A QSO left over with what decides most of its candidates, so that looking through the QSOs
    // left over near a time reads these and not the QSO records they stand for.
    struct LeftOver {
        std::int32_t minute;
        CallId call;
        std::uint32_t q;
        std::uint16_t sentSerial;
        std::uint16_t receivedSerial;
        std::uint8_t band;
        std::uint8_t mode;

        static LeftOver of(const LoggedQso& qso, std::uint32_t q) {
            return {qso.minute,         qso.call, q,       qso.sentSerial,
                    qso.receivedSerial, qso.band, qso.mode};
        }
    };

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
    static int serialsCopied(const LoggedQso& a, const LeftOver& b) {
        const auto copied = [](const auto& by, const auto& from) {
            return by.receivedSerial == from.sentSerial && by.receivedSerial != kNoSerial ? 1 : 0;
        };
        return copied(a, b) + copied(b, a);
    }
    // The section a side copied tells whether it worked the other station only where it
    // miscopied that station's call: a side that logged the call right did work the station
    // once, and copied its section then, whichever QSO this is.
    static int sectionCopied(const LoggedQso& by, const LoggedQso& from) {
        return by.receivedSection == from.sentSection && by.receivedSection != kNoSection ? 1 : 0;
    }

    // Pass 2: every QSO left over, looked for under miscopied calls on either side; the pairs
    // with the fewest miscopied characters are made first, then those nearest in time.
    void pairMiscopied() {
        std::vector<Candidate> candidates;
        const std::vector<Entrant>& entrants = logs_.entrants();
        fileLeftOver();
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            for (std::size_t i = firstLeftOver_[e]; i < firstLeftOver_[e + 1]; ++i) {
                collectCandidates(e, leftOver_[i].q, candidates);
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (const Candidate& candidate : candidates) {
            if (free(candidate.q) && free(candidate.r)) {
                pair(candidate.q, candidate.r);
            }
        }
    }

    // The QSOs left over after pass 1, each log's by time: pass 2 looks only at these, a few in
    // a hundred.
    void fileLeftOver() {
        const std::vector<Entrant>& entrants = logs_.entrants();
        firstLeftOver_.assign(entrants.size() + 1, 0);
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            firstLeftOver_[e] = leftOver_.size();
            for (std::uint32_t q = entrants[e].first; q < entrants[e].first + entrants[e].count;
                 ++q) {
                if (free(q) && checkable(qsos_[q])) {
                    leftOver_.push_back(LeftOver::of(qsos_[q], q));
                }
            }
            std::sort(leftOver_.begin() + static_cast<std::ptrdiff_t>(firstLeftOver_[e]),
                      leftOver_.end(), [](const LeftOver& a, const LeftOver& b) {
                          return std::tie(a.minute, a.q) < std::tie(b.minute, b.q);
                      });
        }
        firstLeftOver_[entrants.size()] = leftOver_.size();
        for (std::uint32_t e = 0; e < entrants.size(); ++e) {
            for (std::size_t i = firstLeftOver_[e]; i < firstLeftOver_[e + 1]; ++i) {
                const LeftOver& left = leftOver_[i];
                leftOverByCall_.push_back({left.call, commonTime(e, left.minute), left.q});
            }
        }
        std::sort(leftOverByCall_.begin(), leftOverByCall_.end());
    }

    // Whether the QSO left over theirs of entrant them may be the other half of q: same band and
    // mode, time within the tolerance by the common clock, few miscopied characters, and an
    // exchange that agrees enough. callSteps: how far q's logged call is from them's call.
    void tryPair(std::uint32_t entrant, std::uint32_t q, std::uint32_t them, int callSteps,
                 const LeftOver& theirs, std::vector<Candidate>& candidates) const {
        const LoggedQso& qso = qsos_[q];
        const std::int32_t theirClock =
            commonTime(entrant, qso.minute) + matches_.clockOffset[them];
        const int gap = std::abs(theirs.minute - theirClock);
        if (theirs.band != qso.band || theirs.mode != qso.mode || gap > tolerance_) {
            return;
        }
        // The serials first: they rule out nearly every QSO that only happens to be near, at the
        // cost of two comparisons.
        const int serials = serialsCopied(qso, theirs);
        if (serials == 0) {
            return;
        }
        const LoggedQso& their = qsos_[theirs.q];
        const CallId own = logs_.entrants()[entrant].call;
        const int theirSteps =
            their.call == own
                ? 0
                : callDistance(logs_.callText(their.call), logs_.callText(own), kNearCallDistance);
        const int steps = callSteps + theirSteps;
        // More miscopied characters than two in all would pair QSOs that only happen to be near.
        if (steps > kNearCallDistance) {
            return;
        }
        // A logged call that other entrants logged too is a station that was on the air: that it
        // was miscopied for another takes more of the exchange to agree.
        const auto onTheAir = [this](CallId call) { return matches_.loggers[call] >= 2; };
        const bool weMiscopied = callSteps > 0;
        const bool theyMiscopied = theirSteps > 0;
        const bool doubted =
            (weMiscopied && onTheAir(qso.call)) || (theyMiscopied && onTheAir(their.call));
        const int sections = (weMiscopied ? sectionCopied(qso, their) : 0) +
                             (theyMiscopied ? sectionCopied(their, qso) : 0);
        if (doubted && serials + sections < 2) {
            return;
        }
        candidates.push_back({steps, gap, q, theirs.q});
    }

    // The QSOs left over in a log within the tolerance of a time of another log.
    template <typename Take>
    void forEachLeftOverNear(std::uint32_t entrant, std::int32_t minute, std::uint32_t them,
                             const Take& take) const {
        const auto first = leftOver_.begin() + static_cast<std::ptrdiff_t>(firstLeftOver_[them]);
        const auto last = leftOver_.begin() + static_cast<std::ptrdiff_t>(firstLeftOver_[them + 1]);
        const std::int32_t theirClock = commonTime(entrant, minute) + matches_.clockOffset[them];
        const auto earlier = [](const LeftOver& left, std::int32_t m) { return left.minute < m; };
        for (auto at = std::lower_bound(first, last, theirClock - tolerance_, earlier);
             at != last && at->minute <= theirClock + tolerance_; ++at) {
            take(*at);
        }
    }

    // The candidates for one QSO left over, from three places: the log of the call as logged
    // (which may hold this entrant's call miscopied); the QSOs left over anywhere that logged this
    // entrant's call as it is (from a station one or two characters from the logged call); and,
    // for a miscopy on both sides, the logs of the entrants one character from the logged call.
    void collectCandidates(std::uint32_t entrant, std::uint32_t q,
                           std::vector<Candidate>& candidates) {
        const LoggedQso& qso = qsos_[q];
        const CallId own = logs_.entrants()[entrant].call;
        const std::int32_t worked = logs_.entrantOf(qso.call);
        if (worked != kNoEntrant && static_cast<std::uint32_t>(worked) != entrant) {
            const auto them = static_cast<std::uint32_t>(worked);
            forEachLeftOverNear(entrant, qso.minute, them, [&](const LeftOver& theirs) {
                tryPair(entrant, q, them, 0, theirs, candidates);
            });
        }
        const std::int32_t common = commonTime(entrant, qso.minute);
        for (auto at = std::lower_bound(leftOverByCall_.begin(), leftOverByCall_.end(),
                                        LeftOverByCall{own, common - tolerance_, 0U});
             at != leftOverByCall_.end() && at->call == own && at->minute <= common + tolerance_;
             ++at) {
            const std::uint32_t them = logs_.ownerOf(at->q);
            if (static_cast<std::int32_t>(them) == worked || them == entrant) {
                continue;
            }
            const int steps =
                callDistance(logs_.callText(qso.call), logs_.callText(logs_.entrants()[them].call),
                             kNearCallDistance);
            if (steps <= kNearCallDistance) {
                tryPair(entrant, q, them, steps, LeftOver::of(qsos_[at->q], at->q), candidates);
            }
        }
        for (const std::uint32_t them : near_.entrantsNear(qso.call)) {
            if (them == entrant) {
                continue;
            }
            forEachLeftOverNear(entrant, qso.minute, them, [&](const LeftOver& theirs) {
                if (theirs.call != own) {
                    tryPair(entrant, q, them, 1, theirs, candidates);
                }
            });
        }
    }

    ContestLogs& logs_;
    const std::vector<LoggedQso>& qsos_;
    int tolerance_;
    NearCalls near_;
    Matches matches_;
    std::vector<ByCall> byCall_;             // each entrant's QSOs by call, band, mode and time
    std::vector<LeftOver> leftOver_;         // each entrant's by time
    std::vector<std::size_t> firstLeftOver_; // per entrant, into leftOver_
    // The QSOs left over by logged call and time by the common clock.
    struct LeftOverByCall {
        CallId call;
        std::int32_t minute;
        std::uint32_t q;
        auto operator<=>(const LeftOverByCall&) const = default;
    };
    std::vector<LeftOverByCall> leftOverByCall_;
};

} // namespace

Matches crossCheck(ContestLogs& logs, int toleranceMinutes) {
    return Matcher(logs, toleranceMinutes).run();
}

} // namespace ubaspring::adjudication
