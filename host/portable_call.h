#pragma once

// Which part of a callsign names the station's country: "PA/ON4ABC" and "ON4ABC/PA" are in the
// Netherlands, "ON4ABC/P" in Belgium, "W1ABC/4" counts as "W4ABC".

#include <string>
#include <string_view>

namespace ubaspring {

// Whether text has the shape of a callsign: letters, digits and "/" (not at either end), with a
// letter and a digit, up to 20 characters ("ON4ABC", "DL/ON7XP", "OT4A"); a file name has a
// point, a word no digit.
bool looksLikeCall(std::string_view text);

// The callsign in upper case without blanks around it.
std::string normalCall(std::string_view call);

// The part of a normalised callsign to look its country up by. Operating suffixes such as /P,
// /M or /QRP are dropped; of two remaining parts the shorter is the prefix (the first on a tie);
// a single digit after "/" replaces the call area digit.
std::string countryPart(std::string_view call);

// The same as a view into the call, in the letter case given, and the call area digit that
// replaces the part's first digit after its first character ('\0' for none): nothing is copied.
struct CountryPartView {
    std::string_view text;
    char area = '\0';
};
CountryPartView countryPartOf(std::string_view call);

} // namespace ubaspring
