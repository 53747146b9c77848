#include "scoring/call_check.h"

#include "facts/contest_rules.h"
#include "facts/section_table.h"
#include "facts/text.h"
#include "scoring/exchange.h"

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
CallCheckAnswer belgianSectionAnswer(const ContestLog& log, std::string_view exchange,
                                     std::size_t band) {
    const std::string section = normaliseBelgianExchange(exchange).section;
    if (section.empty()) {
        return log.recordsOnBand(band) > 0 ? CallCheckAnswer::NoNewMultiplier
                                           : CallCheckAnswer::NewMultiplier;
    }
    const std::size_t index = sectionIndex(section);
    if (index == kNotASection) {
        return CallCheckAnswer::NoNewMultiplier;
    }
    return log.countedWithSection(index, band) > 0 ? CallCheckAnswer::NoNewMultiplier
                                                   : CallCheckAnswer::NewMultiplier;
}

} // namespace

CallCheckAnswer checkCall(const ContestLog& log, const OwnStation& station,
                          const CallCheckArguments& asked) {
    if (asked.band != nullptr && asked.secondBand != nullptr &&
        !equalIgnoringCase(asked.band, asked.secondBand)) {
        return CallCheckAnswer::NotValidHere;
    }
    const std::size_t band = rules::bandIndex(textOf(asked.band));
    if (log.callOnBand(asked.call, band)) {
        return CallCheckAnswer::Duplicate;
    }
    if (station.BelgianStation != 0) {
        const std::string_view prefix = textOf(asked.dxccPrefix);
        if (prefix.empty()) {
            return CallCheckAnswer::NewMultiplier;
        }
        return log.recordsWithPrefix(prefix, band) > 0 ? CallCheckAnswer::NoNewMultiplier
                                                       : CallCheckAnswer::NewMultiplier;
    }
    if (asked.dxccPrefix == nullptr) {
        return CallCheckAnswer::NoNewMultiplier;
    }
    const CallCheckAnswer answer = rules::kBelgianPrefix == asked.dxccPrefix
                                       ? belgianSectionAnswer(log, asked.exchange, band)
                                       : CallCheckAnswer::NotValidHere;
    if (asked.clearBuffer != nullptr) {
        asked.clearBuffer[0] = '\0';
    }
    return answer;
}

} // namespace stats
