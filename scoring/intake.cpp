// QSO intake: the contest's hard rules, the normal form of the received exchange, the section
// check of Belgian stations, under the published rules the QSOs of a foreign station that score
// nothing, and the duplicate marks.
#include "scoring/intake.h"

#include "facts/contest_rules.h"
#include "facts/finding_texts.h"
#include "facts/rules_edition.h"
#include "facts/section_table.h"
#include "reports/error_log.h"
#include "scoring/exchange.h"

#include <string>

namespace stats {

using finding_texts::kDupe;
using finding_texts::kNoContestBand;
using finding_texts::kNoRxNumber;
using finding_texts::kNotBelgianStation;
using finding_texts::kNoTestMode;
using finding_texts::kSectionNotAcceptable;

namespace {

// The blanks between a finding's QSO fields and its closing text, and around a section.
constexpr std::string_view kGap = "   ";
constexpr std::string_view kSectionGap = "  ";

} // namespace

int addQso(ContestLog& log, SettingsFile& settings, const OwnStation& station,
           const QsoArguments& qso) {
    // The index's place for the call is fetched from memory while the files are opened.
    const std::size_t band = rules::bandIndex(qso.band);
    log.prefetchCall(qso.call, band);
    ErrorLog errors;
    const COleDateTime time = dateTimeOrNull(qso.time);
    const FindingFields finding{qso.frequencyHz, qso.mode,        time,
                                qso.ownCall,     qso.rstSent,     qso.exchangeSent,
                                qso.call,        qso.rstReceived, qso.exchangeReceived};

    if (band == rules::kNotListed) {
        errors.writeFinding(finding, {kGap, kNoContestBand});
        return 0;
    }
    const std::size_t mode = rules::modeIndex(qso.mode);
    if (mode == rules::kNotListed) {
        errors.writeFinding(finding, {kGap, kNoTestMode});
        return 0;
    }
    if (qso.exchangeReceived.empty() || qso.exchangeSent.empty()) {
        errors.writeFinding(finding, {kGap, kNoRxNumber});
        return 0;
    }

    settings.writeText("Mode", qso.mode);

    const bool belgianWorked = qso.dxccPrefix == rules::kBelgianPrefix;
    ReceivedExchange received;
    if (belgianWorked) {
        received = normaliseBelgianExchange(qso.exchangeReceived);
    } else {
        received.normalised = normaliseSerial(qso.exchangeReceived);
    }

    std::string sentWithSection;
    std::string_view sent = qso.exchangeSent;
    if (station.BelgianStation != 0) {
        sentWithSection.reserve(sent.size() + 1 + station.OwnSection.size());
        sentWithSection.append(sent).append(1, ' ').append(station.OwnSection);
        sent = sentWithSection;
    }

    // The record keeps the section whichever edition is in force: the log tallies what each
    // edition counts, and the findings say what the edition in force makes of the QSO.
    const bool published = station.edition == rules::Edition::Published2024;
    std::uint8_t section = kNoSection;
    if (belgianWorked) {
        const std::size_t index = sectionIndex(received.section);
        if (index != kNotASection) {
            section = static_cast<std::uint8_t>(index);
        }
        const bool acceptable =
            index != kNotASection &&
            (!published || rules::publishedAcceptsSection(received.section, qso.call));
        if (!acceptable) {
            errors.writeFinding(
                finding, {kSectionGap, received.section, kSectionGap, kSectionNotAcceptable});
        }
    } else if (published && station.BelgianStation == 0) {
        errors.writeFinding(finding, {kGap, kNotBelgianStation});
    }

    const std::uint32_t earlier =
        log.append({qso.call, band, mode, rules::storedPrefix(qso.dxccPrefix), qso.rstSent,
                    qso.rstReceived, received.normalised, sent, section,
                    static_cast<std::int32_t>(qso.frequencyHz / 1000), time});
    // One line for every earlier record with the same call, band and mode.
    for (std::uint32_t i = 0; i < earlier; ++i) {
        errors.writeFinding(finding, {kGap, kDupe});
    }
    return 1;
}

} // namespace stats
