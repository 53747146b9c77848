#include "host/report/multiplier_grid.h"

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
            band.cells.push_back(
                {section,
                 askMultiplier(check, row.label, "001 " + section, std::string(kBelgianPrefix)),
                 false});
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

} // namespace ubaspring::report
