#pragma once

// The two things an exchange of this contest carries: a serial number, and from a Belgian
// station a UBA section ("012 LGE", "12LGE", "5 lge"). Sections are kept as small numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ubaspring::adjudication {

inline constexpr std::uint16_t kNoSerial = 0xFFFF;
inline constexpr std::uint8_t kNoSection = 0xFF;

struct ExchangeParts {
    std::uint16_t serial = kNoSerial; // the first run of digits; larger serials are cut to 65534
    std::string section;              // the last run of letters, upper case; empty if none
};

ExchangeParts exchangeParts(std::string_view exchange);

// The section texts met in a contest as numbers: the codes of the UBA section table keep their
// place in it, other texts follow in the order they are met, up to 254 different ones (beyond
// that they are kept as "no section").
class SectionCodes {
  public:
    SectionCodes();

    std::uint8_t intern(std::string_view section);
    std::string_view text(std::uint8_t code) const;
    bool isUbaSection(std::uint8_t code) const;

  private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, std::uint8_t> index_;
};

// An exchange as a checking report and verdicts.csv print it: "012 LGE", or "012" from a
// station that sends no section.
std::string exchangeText(std::uint16_t serial, std::string_view section);

} // namespace ubaspring::adjudication
