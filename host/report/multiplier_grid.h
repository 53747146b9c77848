#pragma once

// The multipliers of each band as the plug-in itself tells them apart: for every candidate, its
// call check (CheckCall0) on that band answers "no new multiplier" (worked) or "new multiplier"
// (missed). A foreign own station's candidates are the UBA sections of the section table, asked
// as a Belgian station sending that section; a Belgian own station's are the DXCC prefixes of
// the QSOs the plug-in stored, asked as a station of that prefix, and under the published rules
// of 2024 the sections as well, and the prefixes but ON. The group UBA is asked as one of the
// national stations send it, whom alone the published rules allow it.

#include "host/report/result_table.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ubaspring::report {

// CheckCall0 of a station: call, band, exchange received, DXCC prefix; the plug-in's code.
using CallCheck = std::function<int(const std::string& call, const std::string& band,
                                    const std::string& exchange, const std::string& prefix)>;

// The call check's answers.
inline constexpr int kDuplicate = 0;
inline constexpr int kNoNewMultiplier = 1;
inline constexpr int kNewMultiplier = 2;

struct MultiplierCell {
    std::string code;        // the section or prefix
    int answer = 0;          // the call check's code
    bool storedHere = false; // a QSO with this prefix was stored on this band (prefixes only)
    // A prefix missed here that QSOs stored on other bands have, with those bands.
    std::vector<std::string> otherBands;
    // The QSO of the timeline that brought the multiplier: the first that counted with this
    // code while its call check answered "new multiplier"; none when not found.
    std::optional<std::uint32_t> firstQso;
    bool worked() const { return answer == kNoNewMultiplier; }
    bool missed() const { return answer == kNewMultiplier; }
    bool elsewhereOnly() const { return missed() && !otherBands.empty(); }
};

struct BandMultipliers {
    std::string band;
    std::int32_t counted = 0; // the multipliers of the band's row in the result
    std::vector<MultiplierCell> cells;
    std::size_t worked() const;
};

struct MultiplierGrid {
    bool sections = true;   // UBA sections; else DXCC prefixes
    bool countries = false; // with sections: the sections, then the DXCC prefixes
    std::vector<BandMultipliers> bands;
};

// The code a QSO's multiplier goes by in the grid: the section closing a Belgian station's
// exchange (its last letters, in capitals), or the DXCC prefix.
std::string multiplierCodeOf(const MultiplierGrid& grid, std::string_view exchangeReceived,
                             std::string_view prefix);
// A code as the page shows it: an empty prefix is a multiplier value of its own to the plug-in.
std::string shownMultiplierCode(const std::string& code);

// The call check of a station that no log holds, with the exchange and prefix given: whether its
// multiplier would be new on the band.
int askMultiplierOf(const CallCheck& check, const std::string& band, const std::string& exchange,
                    const std::string& prefix);

// The DXCC prefixes of the QSOs the plug-in stored, each with the bands it was stored on.
class StoredPrefixes {
  public:
    void add(std::string_view prefix, std::string_view band);
    // In alphabetical order.
    std::vector<std::string> prefixes() const;
    bool storedOn(const std::string& prefix, std::string_view band) const;
    // The bands a prefix was stored on, in the order met.
    std::vector<std::string> bandsOf(const std::string& prefix) const;

  private:
    std::unordered_map<std::string, std::vector<std::string>> bands_;
};

// Every code of the section table on each band of the result, asked as a Belgian station.
MultiplierGrid sectionGrid(const CallCheck& check, const std::vector<ResultRow>& bands);

// Every stored prefix on each band of the result.
MultiplierGrid prefixGrid(const CallCheck& check, const std::vector<ResultRow>& bands,
                          const StoredPrefixes& stored);

// Every code of the section table, then every stored prefix but ON and the empty one, which
// names no country, on each band of the result.
MultiplierGrid sectionAndCountryGrid(const CallCheck& check, const std::vector<ResultRow>& bands,
                                     const StoredPrefixes& stored);

} // namespace ubaspring::report
