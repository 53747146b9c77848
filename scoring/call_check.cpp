#include "platform/text.h"
#include "scoring/contest.h"
#include "scoring/contest_rules.h"
#include "scoring/exchange.h"
#include "scoring/section_table.h"

namespace stats {
namespace {

using text::equalIgnoringCase;

std::string_view textOf(const char* text) {
    return text == nullptr ? std::string_view() : text;
}

// A foreign own station's multiplier is the section of a Belgian station, taken from the
// exchange typed so far as intake would take it. It is worked on the band when a QSO that the
// result counts carries it: a duplicate or a record without a call scores nothing, so its section
// is still a new multiplier.
int belgianSectionAnswer(const ContestLog& log, std::string_view exchange, std::size_t band) {
    const std::string section = normaliseBelgianExchange(exchange).section;
    if (section.empty()) {
        return log.recordsOnBand(band) > 0 ? 1 : 2;
    }
    const std::size_t index = sectionIndex(section);
    if (index == kNotASection) {
        return 1;
    }
    return log.countedWithSection(index, band) > 0 ? 1 : 2;
}

} // namespace

int checkCall(const ContestLog& log, int belgianStation, const CallCheckArguments& station) {
    if (station.band != nullptr && station.secondBand != nullptr &&
        !equalIgnoringCase(station.band, station.secondBand)) {
        return 4;
    }
    const std::size_t band = rules::bandIndex(textOf(station.band));
    if (log.callOnBand(station.call, band)) {
        return 0;
    }
    if (belgianStation != 0) {
        const std::string_view prefix = textOf(station.dxccPrefix);
        if (prefix.empty()) {
            return 2;
        }
        return log.recordsWithPrefix(prefix, band) > 0 ? 1 : 2;
    }
    if (station.dxccPrefix == nullptr) {
        return 1;
    }
    const int answer = rules::kBelgianPrefix == station.dxccPrefix
                           ? belgianSectionAnswer(log, station.exchange, band)
                           : 4;
    if (station.clearBuffer != nullptr) {
        station.clearBuffer[0] = '\0';
    }
    return answer;
}

} // namespace stats
