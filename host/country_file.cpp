#include "host/country_file.h"

#include "facts/text.h"

#include "host/portable_call.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ubaspring {
namespace {

using stats::text::trim;

// An alias may carry zone, position and continent overrides after it: "=RA9M/6(17)[30]".
std::string_view withoutOverrides(std::string_view alias) {
    return alias.substr(0, alias.find_first_of("([<{~"));
}

// The next piece of text up to a separator, which is dropped.
std::string_view nextPiece(std::string_view& text, char separator) {
    const std::size_t end = std::min(text.find(separator), text.size());
    const std::string_view piece = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return piece;
}

// A number as the country files write zones, positions and time offsets ("14", "-4.85").
bool isNumber(std::string_view text) {
    text = trim(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool isContinent(std::string_view text) {
    text = trim(text);
    for (const std::string_view continent : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}) {
        if (text == continent) {
            return true;
        }
    }
    return false;
}

// The fields every entity of both files has: continent, CQ and ITU zones, latitude, longitude and
// time offset. A text that is no country file (a README) has none that read as these.
bool entityFieldsRead(std::string_view continent, std::string_view cqZone, std::string_view ituZone,
                      std::string_view latitude, std::string_view longitude,
                      std::string_view offset) {
    return isContinent(continent) && stats::text::allDigits(trim(cqZone)) &&
           stats::text::allDigits(trim(ituZone)) && isNumber(latitude) && isNumber(longitude) &&
           isNumber(offset);
}

// cty.csv has one entity a line, its fields separated by commas, the first being the prefix;
// cty.dat begins with a country name and fields separated by colons.
bool isCsv(std::string_view text) {
    const std::string_view firstLine = text.substr(0, text.find('\n'));
    const std::size_t comma = firstLine.find(',');
    return comma != std::string_view::npos && comma < firstLine.find(':') &&
           firstLine.substr(0, comma).find(' ') == std::string_view::npos;
}

} // namespace

void CountryFile::addEntity(std::string_view primary, std::optional<int> number) {
    Entity entity;
    entity.waeOnly = !primary.empty() && primary.front() == '*';
    entity.prefix = primary.substr(entity.waeOnly ? 1 : 0);
    entity.number = number;
    if (number && !entity.waeOnly) {
        dxccEntities_.try_emplace(*number, entities_.size());
    }
    entities_.push_back(std::move(entity));
}

void CountryFile::addAlias(std::string_view alias) {
    alias = withoutOverrides(trim(alias));
    const std::size_t entity = entities_.size() - 1;
    if (!alias.empty() && alias.front() == '=') {
        alias.remove_prefix(1);
        if (!alias.empty()) {
            exactCalls_.try_emplace(normalCall(alias), entity);
        }
    } else if (!alias.empty()) {
        prefixes_.try_emplace(normalCall(alias), entity);
        if (prefixLengths_.size() <= alias.size()) {
            prefixLengths_.resize(alias.size() + 1, false);
        }
        prefixLengths_[alias.size()] = true;
    }
}

CountryFile CountryFile::parse(std::string_view text) {
    CountryFile file;
    if (isCsv(text)) {
        // prefix,name,number,continent,CQ zone,ITU zone,latitude,longitude,offset,aliases;
        while (!text.empty()) {
            std::string_view line = trim(nextPiece(text, '\n'));
            const std::string_view primary = trim(nextPiece(line, ','));
            nextPiece(line, ',');
            const std::string_view numberText = trim(nextPiece(line, ','));
            std::array<std::string_view, 6> fields; // continent, zones, position, offset
            for (std::string_view& field : fields) {
                field = nextPiece(line, ',');
            }
            int number = 0;
            const auto [end, error] =
                std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
            if (primary.empty() || primary == "*" || line.empty() || error != std::errc() ||
                end != numberText.data() + numberText.size() ||
                !entityFieldsRead(fields[0], fields[1], fields[2], fields[3], fields[4],
                                  fields[5])) {
                continue;
            }
            file.addEntity(primary, number);
            std::string_view aliases = nextPiece(line, ';');
            while (!aliases.empty()) {
                file.addAlias(nextPiece(aliases, ' '));
            }
        }
        file.hasNumbers_ = true;
        return file;
    }
    while (!text.empty()) {
        std::string_view entry = nextPiece(text, ';');
        // Eight header fields end with ':': name, CQ zone, ITU zone, continent, latitude,
        // longitude, time offset and the primary prefix.
        std::array<std::string_view, 8> fields;
        bool complete = true;
        for (std::size_t field = 0; field < fields.size() && complete; ++field) {
            complete = entry.find(':') != std::string_view::npos;
            fields[field] = trim(nextPiece(entry, ':'));
        }
        const std::string_view primary = fields[7];
        if (!complete || primary.empty() || primary == "*" ||
            !entityFieldsRead(fields[3], fields[1], fields[2], fields[4], fields[5], fields[6])) {
            continue;
        }
        file.addEntity(primary, std::nullopt);
        while (!entry.empty()) {
            file.addAlias(nextPiece(entry, ','));
        }
    }
    return file;
}

std::vector<std::string> CountryFile::separateWaeEntities() const {
    std::vector<std::string> separate;
    for (const Entity& entity : entities_) {
        if (entity.waeOnly && !(entity.number && dxccEntities_.contains(*entity.number))) {
            separate.push_back("*" + entity.prefix);
        }
    }
    return separate;
}

void CountryFile::takeEntityNumbers(const CountryFile& numbered) {
    std::unordered_map<std::string, std::optional<int>> numberOf;
    for (const Entity& entity : numbered.entities_) {
        numberOf.try_emplace((entity.waeOnly ? "*" : "") + entity.prefix, entity.number);
    }
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity& entity = entities_[i];
        const auto found = numberOf.find((entity.waeOnly ? "*" : "") + entity.prefix);
        if (found != numberOf.end() && found->second) {
            entity.number = found->second;
            if (!entity.waeOnly) {
                dxccEntities_.try_emplace(*entity.number, i);
            }
        }
    }
    hasNumbers_ = true;
}

const std::string& CountryFile::dxccPrefix(std::size_t entity) const {
    const Entity& found = entities_[entity];
    if (found.waeOnly && found.number) {
        if (const auto dxcc = dxccEntities_.find(*found.number); dxcc != dxccEntities_.end()) {
            return entities_[dxcc->second].prefix;
        }
    }
    return found.prefix;
}

std::optional<std::size_t> CountryFile::longestPrefixMatch(std::string_view call) const {
    std::string key(call.substr(0, std::min(call.size(), prefixLengths_.size() - 1)));
    for (; !key.empty(); key.pop_back()) {
        if (!prefixLengths_[key.size()]) {
            continue; // no prefix is that long: no need to look
        }
        const auto found = prefixes_.find(key);
        if (found != prefixes_.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CountryFile::prefixOf(std::string_view call) const {
    const std::string normal = normalCall(call);
    if (const auto exact = exactCalls_.find(normal); exact != exactCalls_.end()) {
        return dxccPrefix(exact->second);
    }
    const std::string part = countryPart(normal);
    if (const auto exact = part != normal ? exactCalls_.find(part) : exactCalls_.end();
        exact != exactCalls_.end()) {
        return dxccPrefix(exact->second);
    }
    if (const std::optional<std::size_t> entity = longestPrefixMatch(part)) {
        return dxccPrefix(*entity);
    }
    return std::nullopt;
}

std::string guessPrefix(std::string_view call) {
    // The guess ends before the first digit after the first character, which is where a call
    // area digit would go: the part needs no copy with it.
    const std::string_view part = countryPartOf(trim(call)).text;
    const auto letter = [&part](std::size_t i) { return stats::text::toUpper(part[i]); };
    if (part.size() >= 2 && letter(0) == 'O' && letter(1) >= 'N' && letter(1) <= 'T') {
        return "ON";
    }
    std::size_t end = part.empty() ? 0 : 1;
    while (end < part.size() && !stats::text::isDigit(part[end])) {
        ++end;
    }
    return stats::text::upperCase(part.substr(0, end));
}

} // namespace ubaspring
