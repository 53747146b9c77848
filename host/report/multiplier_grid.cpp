/*
 * Builds the multiplier grid by asking the plug-in's call check, for each band of the result and
 * each candidate code, whether a station with that code would bring a new multiplier. Section
 * candidates come from the section table and are asked with the Belgian prefix and an exchange
 * ending in the section. Prefix candidates come from StoredPrefixes, which must be filled before a
 * grid is built; its sorted list gives every band the same cells in the same order.
 * multiplierCodeOf later maps a QSO onto the grid's codes, so the page can name the multiplier it
 * brought.
 */
#include "host/report/multiplier_grid.h"

#include "facts/rules_edition.h"
#include "facts/section_table.h"
#include "facts/text.h"
#include "host/own_station.h"

#include <algorithm>

namespace ubaspring::report {
namespace {

// A prefix cell of a band; one missed here but stored on other bands names them.
MultiplierCell prefixCell(const CallCheck& check, const std::string& band,
                          const std::string& prefix, const StoredPrefixes& stored) {
    // firstQso is left empty here, and otherBands is filled only below.
    MultiplierCell cell{prefix,
                        askMultiplierOf(check, band, "", prefix),
                        stored.storedOn(prefix, band),
                        {},
                        std::nullopt};
    // otherBands is set only for a prefix that is missed on this band and not stored on it. It
    // lists the bands in the order their QSOs were first stored, so elsewhereOnly marks a
    // multiplier that only other bands hold.
    if (cell.missed() && !cell.storedHere) {
        cell.otherBands = stored.bandsOf(prefix);
    }
    return cell;
}

// A section as a Belgian station sends it; the group UBA as a national station, the first that
// the log does not hold on the band.
int askSection(const CallCheck& check, const std::string& band, const std::string& section) {
    // A serial of 001 followed by the section: section AB gives "001 AB", and multiplierCodeOf
    // reads the trailing letters back as the section.
    const std::string exchange = "001 " + section;
    const std::string prefix(kBelgianPrefix);
    if (section != stats::rules::kNationalSection) {
        return askMultiplierOf(check, band, exchange, prefix);
    }
    // Each national call is tried in turn, since the log may already hold it on this band. If
    // every one answers duplicate, the cell keeps kDuplicate and counts as neither worked nor
    // missed.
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

// The call check answers "duplicate" before anything about multipliers when the call was worked
// on the band, so the question is asked for a call that no log holds: a logger would not take
// "#" in a call. Should a log hold it all the same, the next one is asked.
int askMultiplierOf(const CallCheck& check, const std::string& band, const std::string& exchange,
                    const std::string& prefix) {
    int answer = kDuplicate;
    // Tries the calls "#REPORT0" to "#REPORT3"; after four duplicates the answer stays kDuplicate.
    for (int attempt = 0; attempt < 4 && answer == kDuplicate; ++attempt) {
        answer = check("#REPORT" + std::to_string(attempt), band, exchange, prefix);
    }
    return answer;
}

std::size_t BandMultipliers::worked() const {
    return static_cast<std::size_t>(
        std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.worked(); }));
}

void StoredPrefixes::add(std::string_view prefix, std::string_view band) {
    // operator[] creates an empty band list for a new prefix. A band already listed is not added
    // again, so the list keeps the order in which bands were first met.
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
    // The map's order is unspecified, so sorting gives every band the same column order.
    std::sort(all.begin(), all.end());
    return all;
}

bool StoredPrefixes::storedOn(const std::string& prefix, std::string_view band) const {
    const auto found = bands_.find(prefix);
    return found != bands_.end() &&
           std::find(found->second.begin(), found->second.end(), band) != found->second.end();
}

std::vector<std::string> StoredPrefixes::bandsOf(const std::string& prefix) const {
    const auto found = bands_.find(prefix);
    // Returns a copy; an unknown prefix gives an empty list.
    return found == bands_.end() ? std::vector<std::string>() : found->second;
}

std::string multiplierCodeOf(const MultiplierGrid& grid, std::string_view exchangeReceived,
                             std::string_view prefix) {
    // A section is read when the grid has only sections, or, on a mixed grid, when the QSO's
    // prefix is the Belgian one. Otherwise the prefix itself is the code.
    const bool section = grid.sections && (!grid.countries || prefix == kBelgianPrefix);
    if (!section) {
        return std::string(prefix);
    }
    const std::string_view text = stats::text::trim(exchangeReceived);
    std::size_t letters = 0;
    // Counts letters back from the end of the trimmed exchange. "599 012 ab " trims to "599 012
    // ab" and has two trailing letters, giving "AB". An exchange that ends in a digit gives the
    // empty code.
    while (letters < text.size() && stats::text::isLetter(text[text.size() - 1 - letters])) {
        ++letters;
    }
    return stats::text::upperCase(text.substr(text.size() - letters));
}

std::string shownMultiplierCode(const std::string& code) {
    return code.empty() ? "(none)" : code;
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
            // Section cells never carry storedHere or otherBands.
            band.cells.push_back(
                {section, askSection(check, row.label, section), false, {}, std::nullopt});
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
            band.cells.push_back(prefixCell(check, row.label, prefix, stored));
        }
    }
    return grid;
}

MultiplierGrid sectionAndCountryGrid(const CallCheck& check, const std::vector<ResultRow>& bands,
                                     const StoredPrefixes& stored) {
    // Section cells come first; the foreign prefix cells are appended after them in each band.
    MultiplierGrid grid = sectionGrid(check, bands);
    grid.countries = true;
    const std::vector<std::string> prefixes = stored.prefixes();
    for (BandMultipliers& band : grid.bands) {
        for (const std::string& prefix : prefixes) {
            // The Belgian prefix is already covered by the section cells, and the empty prefix
            // names no country.
            if (prefix.empty() || prefix == kBelgianPrefix) {
                continue;
            }
            band.cells.push_back(prefixCell(check, band.band, prefix, stored));
        }
    }
    return grid;
}

} // namespace ubaspring::report
