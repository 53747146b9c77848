/*
 * Picks the part of a callsign that decides its country by splitting it at "/", skipping operating
 * suffixes, and choosing between the first two remaining parts. countryPartOf returns a view into
 * the call and a separate area digit; countryPart builds a copied string from them, putting that
 * digit in place.
 */
#include "host/portable_call.h"

#include "facts/text.h"

#include <algorithm>
#include <array>

namespace ubaspring {
namespace {

// Suffixes that say how a station operates, not where, in any letter case.
bool isOperatingSuffix(std::string_view part) {
    // Matched whole, so "QRPP" is a suffix but "QRPX" is not.
    static constexpr std::array<std::string_view, 9> kSuffixes = {"P", "M",   "MM",   "AM", "A",
                                                                  "B", "QRP", "QRPP", "LH"};
    for (std::string_view suffix : kSuffixes) {
        if (stats::text::equalIgnoringCase(part, suffix)) {
            return true;
        }
    }
    return false;
}

std::string withCallArea(std::string_view call, char area) {
    std::string changed(call);
    // Starts at index 1, so a digit in the first place is never replaced; W1ABC with '4' gives
    // W4ABC.
    for (std::size_t i = 1; i < changed.size(); ++i) {
        if (stats::text::isDigit(changed[i])) {
            changed[i] = area;
            break;
        }
    }
    return changed;
}

} // namespace

bool looksLikeCall(std::string_view text) {
    constexpr std::size_t kLongest = 20;
    // At least 3 characters and no slash at either end: "ON4" passes, "/P" does not.
    if (text.size() < 3 || text.size() > kLongest || text.front() == '/' || text.back() == '/') {
        return false;
    }
    bool letter = false;
    bool digit = false;
    for (const char c : text) {
        letter = letter || stats::text::isLetter(c);
        digit = digit || stats::text::isDigit(c);
        // Any other character, even a blank or a point, rejects the text at once.
        if (!stats::text::isLetter(c) && !stats::text::isDigit(c) && c != '/') {
            return false;
        }
    }
    return letter && digit;
}

std::string normalCall(std::string_view call) {
    return stats::text::upperCase(stats::text::trim(call));
}

CountryPartView countryPartOf(std::string_view call) {
    // Only the first two parts that are not operating suffixes matter.
    std::array<std::string_view, 2> parts;
    std::size_t count = 0;
    std::size_t start = 0;
    // The <= lets the part after the last slash be read: find gives npos, min turns it into size,
    // and start then becomes size + 1, which ends the loop.
    while (start <= call.size() && count < parts.size()) {
        const std::size_t slash = std::min(call.find('/', start), call.size());
        const std::string_view part = call.substr(start, slash - start);
        // Empty parts from "//" and suffixes are skipped, so "ON4ABC/P" has one part.
        if (!part.empty() && !isOperatingSuffix(part)) {
            parts[count++] = part;
        }
        start = slash + 1;
    }
    if (count == 0) {
        // A call made only of suffixes or slashes is returned whole.
        return {call};
    }
    if (count == 1) {
        return {parts[0]};
    }
    const std::string_view first = parts[0];
    const std::string_view second = parts[1];
    // "W1ABC/4" gives W1ABC with area '4'.
    if (second.size() == 1 && stats::text::isDigit(second[0])) {
        return {first, second[0]};
    }
    // "PA/ON4ABC" and "ON4ABC/PA" both give PA; on equal lengths the first part wins.
    return {second.size() < first.size() ? second : first};
}

std::string countryPart(std::string_view call) {
    const CountryPartView part = countryPartOf(call);
    return part.area != '\0' ? withCallArea(part.text, part.area) : std::string(part.text);
}

} // namespace ubaspring
