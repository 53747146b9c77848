#include "host/adjudication/verdicts.h"

#include <unordered_set>
#include <vector>

namespace ubaspring::adjudication {
namespace {

// What the partner of a QSO sent: its logged serial, and its section from the log or, when a line
// leaves it out, the section its entrant sends.
struct Sent {
    std::uint16_t serial = kNoSerial;
    std::uint8_t section = kNoSection;
};

Sent sentBy(const ContestLogs& logs, std::size_t partner) {
    const LoggedQso& theirs = logs.qsos()[partner];
    const Entrant& them = logs.entrantOfQso(partner);
    Sent sent{theirs.sentSerial, kNoSection};
    if (them.belgian) {
        sent.section = theirs.sentSection != kNoSection ? theirs.sentSection : them.section;
    }
    return sent;
}

bool exchangeCopied(const ContestLogs& logs, const LoggedQso& qso, std::size_t partner) {
    const Sent sent = sentBy(logs, partner);
    if (!qso.receivedGiven || qso.receivedSerial != sent.serial) {
        return false;
    }
    return sent.section == kNoSection || qso.receivedSection == sent.section;
}

} // namespace

std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::OutsideHours:
        return "outside-hours";
    case Verdict::BustedCall:
        return "busted-call";
    case Verdict::NotCounted:
        return "not-counted";
    case Verdict::Dupe:
        return "dupe";
    case Verdict::Nil:
        return "nil";
    case Verdict::BustedExchange:
        return "busted-exchange";
    case Verdict::Unique:
        return "unique";
    case Verdict::Good:
        return "good";
    }
    return "good";
}

std::vector<Verdict> judge(ContestLogs& logs, const Matches& matches, const ContestPart& part) {
    const std::vector<LoggedQso>& qsos = logs.qsos();
    std::vector<Verdict> verdicts(qsos.size(), Verdict::Good);
    // The QSOs already counted in the log being judged, by call, band and mode, as the plug-in
    // tells a repeat.
    std::unordered_set<std::uint64_t> worked;
    for (std::size_t e = 0; e < logs.entrants().size(); ++e) {
        const Entrant& entrant = logs.entrants()[e];
        const std::int32_t clockOffset = matches.clockOffset[e];
        worked.clear();
        // In the order the QSOs were worked, as the plug-in is handed them: that order decides
        // which of two QSOs of a call is the repeat.
        for (std::uint32_t i = 0; i < entrant.count; ++i) {
            const std::uint32_t q =
                entrant.first + (entrant.workedOrder.empty() ? i : entrant.workedOrder[i]);
            const LoggedQso& qso = qsos[q];
            const std::uint32_t partner = matches.partner[q];
            const bool copiedCall =
                partner == kNoPartner || logs.entrantOfQso(partner).call == qso.call;
            Verdict& verdict = verdicts[q];
            // Hours by the common clock: a log whose clock is off is not judged by its error.
            if (!part.inHours(qso.minute == kNoTime ? kNoTime : qso.minute - clockOffset)) {
                verdict = Verdict::OutsideHours;
            } else if (!copiedCall) {
                verdict = Verdict::BustedCall;
            } else if (!part.onBandAndMode(qso) || logs.callText(qso.call).empty() ||
                       (!entrant.belgian && !logs.isBelgian(qso.call))) {
                verdict = Verdict::NotCounted;
            } else if (!worked.insert(sameQsoKey(qso)).second) {
                verdict = Verdict::Dupe;
            } else if (partner == kNoPartner && logs.entrantOf(qso.call) != kNoEntrant) {
                verdict = Verdict::Nil;
            } else if (partner != kNoPartner ? !exchangeCopied(logs, qso, partner)
                                             : !qso.receivedGiven) {
                verdict = Verdict::BustedExchange;
            } else if (partner == kNoPartner && matches.loggers[qso.call] <= 1) {
                verdict = Verdict::Unique;
            }
        }
    }
    return verdicts;
}

std::string correction(const ContestLogs& logs, const Matches& matches, std::size_t qso,
                       Verdict verdict) {
    const std::uint32_t partner = matches.partner[qso];
    if (partner == kNoPartner) {
        return {};
    }
    if (verdict == Verdict::BustedCall) {
        return std::string(logs.callText(logs.entrantOfQso(partner).call));
    }
    if (verdict == Verdict::BustedExchange) {
        const Sent sent = sentBy(logs, partner);
        return exchangeText(sent.serial, logs.sections().text(sent.section));
    }
    return {};
}

} // namespace ubaspring::adjudication
