// The result table and the scoring rules: 3 points per counted QSO, multipliers counted per band
// (classic: UBA sections for a foreign station, DXCC prefixes for a Belgian one; published rules
// 2024: a foreign station counts only its QSOs with Belgian stations, a Belgian one the sections
// and the countries but "ON"), score = points x multipliers.
#include "reports/result_summary.h"

#include "facts/contest_rules.h"
#include "facts/rules_edition.h"

#include <cstdio>

namespace stats {
namespace {

struct Variant {
    const char* header;
    const char* bandRow;
    const char* totalRow;
};

constexpr Variant kForeignStation{"\t    UBA Spring Contest \r\n\tQSOs\tPoints\tUBA Section\r\n",
                                  "%s\t %i\t %i\t    %i\r\n", "Total\t %i\t %i\t    %i\r\n"};
constexpr Variant kBelgianStation{"\t    UBA Contest Contest \r\n\tQSOs\tPoints\tDXCC\r\n",
                                  "%s\t %i\t %i\t %i\r\n", "Total\t %i\t %i\t %i\r\n"};
// The published rules say so in the title; a Belgian station's multipliers are sections and
// countries, and the column says that too.
constexpr Variant kForeignStationPublished{
    "\t    UBA Spring Contest, published rules 2024\r\n\tQSOs\tPoints\tUBA Section\r\n",
    kForeignStation.bandRow, kForeignStation.totalRow};
constexpr Variant kBelgianStationPublished{
    "\t    UBA Spring Contest, published rules 2024\r\n\tQSOs\tPoints\tSection+DXCC\r\n",
    kForeignStation.bandRow, kForeignStation.totalRow};

constexpr const char* kScoreLine = "\r\nScore: %i*%i = %i\r\n\r\n";
constexpr const char* kCredit = "UBA Spring Contest scoring plug-in, version " STATS_VERSION;

// Bands are listed by their text padded with leading "0" to 20 characters, in descending order
// of that key ("80m", "6m", "2m"); the contest's list of bands is already in that order.
constexpr bool inRowOrder(const decltype(rules::kBands)& bands) {
    auto key = [](std::string_view band, std::size_t i) {
        return i < 20 - band.size() ? '0' : band[i - (20 - band.size())];
    };
    for (std::size_t b = 1; b < bands.size(); ++b) {
        for (std::size_t i = 0; i < 20; ++i) {
            if (key(bands[b - 1], i) != key(bands[b], i)) {
                if (static_cast<unsigned char>(key(bands[b - 1], i)) <
                    static_cast<unsigned char>(key(bands[b], i))) {
                    return false;
                }
                break;
            }
        }
    }
    return true;
}
static_assert(inRowOrder(rules::kBands));

template <typename... Values>
void appendFormatted(std::string& text, const char* format, Values... values) {
    char line[160]; // a row of a band text of at most 3 characters and three numbers fits
    const int length = std::snprintf(line, sizeof line, format, values...);
    if (length > 0) {
        text.append(line, static_cast<std::size_t>(length));
    }
}

// The QSOs and multipliers of one band's row under the edition in force.
struct BandRow {
    std::int32_t qsos;
    std::int32_t multipliers;
};

BandRow bandRow(const ContestLog& log, std::size_t band, bool belgian, rules::Edition edition) {
    const BandScore& score = log.score(band);
    if (edition == rules::Edition::Classic) {
        return {static_cast<std::int32_t>(score.qsos),
                static_cast<std::int32_t>(belgian ? score.prefixes : score.sections)};
    }
    if (!belgian) {
        // A foreign station scores only its QSOs with Belgian stations, which alone carry
        // sections.
        return {static_cast<std::int32_t>(log.countedWithPrefix(rules::kBelgianPrefix, band)),
                static_cast<std::int32_t>(score.publishedSections)};
    }
    // The sections of the Belgian stations and the countries of the others: every distinct
    // prefix but "ON", and but the empty one, which names no country.
    std::uint32_t countries = score.prefixes;
    for (const std::string_view notACountry : {rules::kBelgianPrefix, std::string_view()}) {
        countries -= log.countedWithPrefix(notACountry, band) > 0 ? 1 : 0;
    }
    return {static_cast<std::int32_t>(score.qsos),
            static_cast<std::int32_t>(score.publishedSections + countries)};
}

const Variant& variantOf(bool belgian, rules::Edition edition) {
    if (edition == rules::Edition::Published2024) {
        return belgian ? kBelgianStationPublished : kForeignStationPublished;
    }
    return belgian ? kBelgianStation : kForeignStation;
}

} // namespace

std::int32_t buildResult(const ContestLog& log, const OwnStation& station, SettingsFile& settings,
                         std::string& text) {
    const bool belgian = station.BelgianStation != 0;
    const Variant& variant = variantOf(belgian, station.edition);
    text.clear();
    text += variant.header;

    // Each band worked since the contest start has a row, even when its QSOs were removed.
    std::int32_t totalQsos = 0;
    std::int32_t totalPoints = 0;
    std::int32_t totalMultipliers = 0;
    for (std::size_t band = 0; band < rules::kBands.size(); ++band) {
        if (!log.bandWorked(band)) {
            continue;
        }
        const auto [qsos, multipliers] = bandRow(log, band, belgian, station.edition);
        const std::int32_t points = rules::kPointsPerQso * qsos;
        appendFormatted(text, variant.bandRow, rules::kBands[band].data(), qsos, points,
                        multipliers);
        totalQsos += qsos;
        totalPoints += points;
        totalMultipliers += multipliers;
    }
    appendFormatted(text, variant.totalRow, totalQsos, totalPoints, totalMultipliers);

    // A 32-bit product, wrapping as the host's integer would rather than overflowing.
    const auto score = static_cast<std::int32_t>(static_cast<std::int64_t>(totalPoints) *
                                                 static_cast<std::int64_t>(totalMultipliers));
    settings.writeInt("Claimed", score);
    appendFormatted(text, kScoreLine, totalPoints, totalMultipliers, score);
    text += kCredit;
    return score;
}

} // namespace stats
