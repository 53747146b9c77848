#include "host/report/multiplier_grid.h"

#include "facts/rules_edition.h"
#include "facts/section_table.h"
#include "host/own_station.h"

#include <algorithm>

namespace ubaspring::report {
namespace {

constexpr int kDuplicate = 0;

// The call check answers "duplicate" before anything about multipliers when the call was worked
// on the band, so the question is asked for a call that no log holds: a logger would not take
// "#" in a call. Should a log hold it all the same, the next one is asked.
int askMultiplier(const CallCheck& check, const std::string& band, const std::string& exchange,
                  const std::string& prefix) {
    int answer = kDuplicate;
    for (int attempt = 0; attempt < 4 && answer == kDuplicate; ++attempt) {
        answer = check("#REPORT" + std::to_string(attempt), band, exchange, prefix);
    }
    return answer;
}

// A section as a Belgian station sends it; the group UBA as a national station, the first that
// the log does not hold on the band.
int askSection(const CallCheck& check, const std::string& band, const std::string& section) {
    const std::string exchange = "001 " + section;
    const std::string prefix(kBelgianPrefix);
    if (section != stats::rules::kNationalSection) {
        return askMultiplier(check, band, exchange, prefix);
    }
    int answer = kDuplicate;
    for (const std::string_view call : stats::rules::kNationalCalls) {
        answer = check(std::string(call), band, exchange, prefix);
        if (answer != kDuplicate) {
            break;
        }
    }
    return answer;
}

} // namespace

std::size_t BandMultipliers::worked() const {
    return static_cast<std::size_t>(
        std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.worked(); }));
}

void StoredPrefixes::add(std::string_view prefix, std::string_view band) {
    std::vector<std::string>& bands = bands_[std::string(prefix)];
    if (std::find(bands.begin(), bands.end(), band) == bands.end()) {
        bands.emplace_back(band);
    }
}

std::vector<std::string> StoredPrefixes::prefixes() const {
    std::vector<std::string> all;
    all.reserve(bands_.size());
    for (const auto& entry : bands_) {
        all.push_back(entry.first);
    }
    std::sort(all.begin(), all.end());
    return all;
}

bool StoredPrefixes::storedOn(const std::string& prefix, std::string_view band) const {
    const auto found = bands_.find(prefix);
    return found != bands_.end() &&
           std::find(found->second.begin(), found->second.end(), band) != found->second.end();
}

MultiplierGrid sectionGrid(const CallCheck& check, const std::vector<ResultRow>& bands) {
    MultiplierGrid grid;
    grid.sections = true;
    for (const ResultRow& row : bands) {
        BandMultipliers& band = grid.bands.emplace_back();
        band.band = row.label;
        band.counted = row.multipliers;
        for (const std::string_view code : stats::SectionTable) {
            const std::string section(code);
            band.cells.push_back({section, askSection(check, row.label, section), false});
        }
    }
    return grid;
}

MultiplierGrid prefixGrid(const CallCheck& check, const std::vector<ResultRow>& bands,
                          const StoredPrefixes& stored) {
    MultiplierGrid grid;
    grid.sections = false;
    const std::vector<std::string> prefixes = stored.prefixes();
    for (const ResultRow& row : bands) {
        BandMultipliers& band = grid.bands.emplace_back();
        band.band = row.label;
        band.counted = row.multipliers;
        for (const std::string& prefix : prefixes) {
            band.cells.push_back({prefix, askMultiplier(check, row.label, "", prefix),
                                  stored.storedOn(prefix, row.label)});
        }
    }
    return grid;
}

MultiplierGrid sectionAndCountryGrid(const CallCheck& check, const std::vector<ResultRow>& bands,
                                     const StoredPrefixes& stored) {
    MultiplierGrid grid = sectionGrid(check, bands);
    grid.countries = true;
    const std::vector<std::string> prefixes = stored.prefixes();
    for (BandMultipliers& band : grid.bands) {
        for (const std::string& prefix : prefixes) {
            if (prefix.empty() || prefix == kBelgianPrefix) {
                continue;
            }
            band.cells.push_back({prefix, askMultiplier(check, band.band, "", prefix),
                                  stored.storedOn(prefix, band.band)});
        }
    }
    return grid;
}

} // namespace ubaspring::report
