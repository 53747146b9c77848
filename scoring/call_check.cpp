#include "scoring/call_check.h"

#include "facts/contest_rules.h"
#include "facts/rules_edition.h"
#include "facts/section_table.h"
#include "facts/text.h"
#include "scoring/exchange.h"

namespace stats {
namespace {

using text::equalIgnoringCase;

std::string_view textOf(const char* text) {
    return text == nullptr ? std::string_view() : text;
}

// The multiplier of a Belgian station is its section, taken from the exchange typed so far as
// intake would take it. It is worked on the band when a QSO that the result counts carries it: a
// duplicate or a record without a call scores nothing, so its section is still a new multiplier.
// Under the published rules the group UBA is a section only from a national station.
CallCheckAnswer belgianSectionAnswer(const ContestLog& log, const CallCheckArguments& asked,
                                     std::size_t band, rules::Edition edition) {
    const std::string section = normaliseBelgianExchange(asked.exchange).section;
    const bool published = edition == rules::Edition::Published2024;
    if (section.empty()) {
        // Classic: as the log's empty call-check keys answer. Published: the result would add
        // nothing for a QSO without a section.
        return !published && log.recordsOnBand(band) == 0 ? CallCheckAnswer::NewMultiplier
                                                          : CallCheckAnswer::NoNewMultiplier;
    }
    const std::size_t index = sectionIndex(section);
    if (index == kNotASection ||
        (published && !rules::publishedAcceptsSection(section, asked.call))) {
        return CallCheckAnswer::NoNewMultiplier;
    }
    return log.countedWithSection(index, band, edition) > 0 ? CallCheckAnswer::NoNewMultiplier
                                                            : CallCheckAnswer::NewMultiplier;
}

// A Belgian own station under the published rules: the section of a Belgian station, the
// country of any other; an empty prefix names no country.
CallCheckAnswer publishedBelgianAnswer(const ContestLog& log, const CallCheckArguments& asked,
                                       std::size_t band) {
    const std::string_view prefix = textOf(asked.dxccPrefix);
    if (prefix == rules::kBelgianPrefix) {
        return belgianSectionAnswer(log, asked, band, rules::Edition::Published2024);
    }
    if (prefix.empty()) {
        return CallCheckAnswer::NoNewMultiplier;
    }
    return log.countedWithPrefix(rules::storedPrefix(prefix), band) > 0
               ? CallCheckAnswer::NoNewMultiplier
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
        if (station.edition == rules::Edition::Published2024) {
            return publishedBelgianAnswer(log, asked, band);
        }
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
    // A station that is not Belgian is no QSO for a foreign station under the published rules,
    // and has no section under the classic ones.
    const CallCheckAnswer answer = rules::kBelgianPrefix == asked.dxccPrefix
                                       ? belgianSectionAnswer(log, asked, band, station.edition)
                                       : CallCheckAnswer::NotValidHere;
    if (asked.clearBuffer != nullptr) {
        asked.clearBuffer[0] = '\0';
    }
    return answer;
}

} // namespace stats
