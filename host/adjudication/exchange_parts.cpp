/*
 * Splits an exchange into its serial and section, and gives section texts small codes.
 * SectionCodes interns the UBA section table first, so those texts take the lowest codes and
 * isUbaSection needs one comparison. Later texts take the next free code. exchangeText formats a
 * serial and section back into text.
 */
#include "host/adjudication/exchange_parts.h"

#include "facts/section_table.h"
#include "facts/text.h"

#include <algorithm>

namespace ubaspring::adjudication {

ExchangeParts exchangeParts(std::string_view exchange) {
    ExchangeParts parts;
    // The serial is the first run of digits anywhere in the text: "12LGE" gives 12.
    const auto digit = std::find_if(exchange.begin(), exchange.end(), stats::text::isDigit);
    if (digit != exchange.end()) {
        unsigned value = 0;
        for (auto at = digit; at != exchange.end() && stats::text::isDigit(*at); ++at) {
            // Clamping at every step keeps the value below kNoSerial and the unsigned sum from
            // overflowing: "99999" gives 65534.
            value = std::min(value * 10 + static_cast<unsigned>(*at - '0'), 65534U);
        }
        parts.serial = static_cast<std::uint16_t>(value);
    }
    std::size_t end = exchange.size();
    // Walks back over trailing non-letters; meeting a digit first means no section, so "LGE 012"
    // has none while "012 LGE." gives "LGE".
    while (end > 0 && !stats::text::isLetter(exchange[end - 1])) {
        if (stats::text::isDigit(exchange[end - 1])) {
            return parts; // the exchange ends in a number: no section after it
        }
        --end;
    }
    std::size_t start = end;
    while (start > 0 && stats::text::isLetter(exchange[start - 1])) {
        --start;
    }
    // "5 lge" gives "LGE".
    parts.section = stats::text::upperCase(exchange.substr(start, end - start));
    return parts;
}

SectionCodes::SectionCodes() {
    for (std::string_view code : stats::SectionTable) {
        intern(code);
    }
}

std::uint8_t SectionCodes::intern(std::string_view section) {
    // An empty text takes no code.
    if (section.empty()) {
        return kNoSection;
    }
    const std::string key(section);
    if (const auto found = index_.find(key); found != index_.end()) {
        return found->second;
    }
    // Once codes up to 254 are used, a new text gets kNoSection and is not stored, so every later
    // lookup of it does the same.
    if (texts_.size() >= kNoSection) {
        return kNoSection;
    }
    const auto code = static_cast<std::uint8_t>(texts_.size());
    texts_.push_back(key);
    index_.emplace(key, code);
    return code;
}

std::string_view SectionCodes::text(std::uint8_t code) const {
    // An unknown code, kNoSection included, gives an empty text.
    return code < texts_.size() ? std::string_view(texts_[code]) : std::string_view();
}

bool SectionCodes::isUbaSection(std::uint8_t code) const {
    return code < stats::SectionTable.size();
}

std::string exchangeText(std::uint16_t serial, std::string_view section) {
    std::string text;
    if (serial != kNoSerial) {
        text = std::to_string(serial);
        // Pads to three digits: 12 gives "012", while 1234 stays "1234"; with no serial only the
        // section is written.
        if (text.size() < 3) {
            text.insert(0, 3 - text.size(), '0');
        }
    }
    if (!section.empty()) {
        text += (text.empty() ? "" : " ") + std::string(section);
    }
    return text;
}

} // namespace ubaspring::adjudication
