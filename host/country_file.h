#pragma once

// The country files that contest loggers share: cty.dat, and cty.csv of the same package, which
// holds the same entities with their DXCC entity numbers. Each entity has its primary prefix, the
// prefixes that belong to it and the calls listed with "=" that belong to it whatever their
// prefix. Entities marked "*" count for the WAE award only (*TA1 European Turkey); their DXCC
// entity is the unmarked entity of the same number (TA). Parsing and lookup are pure functions
// of text, so that they can be fuzzed.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ubaspring {

class CountryFile {
  public:
    // Reads the text of a cty.dat or a cty.csv file, told apart by their content; entries it
    // cannot read are skipped.
    static CountryFile parse(std::string_view text);

    std::size_t entityCount() const { return entities_.size(); }

    // True when the entities carry their DXCC entity numbers (a cty.csv).
    bool hasEntityNumbers() const { return hasNumbers_; }

    // The WAE-only entities whose DXCC entity is not known, as "*TA1".
    std::vector<std::string> separateWaeEntities() const;

    // The DXCC entity numbers of another file of the same entities (the cty.csv beside a
    // cty.dat), matched by primary prefix.
    void takeEntityNumbers(const CountryFile& numbered);

    // The primary prefix of the DXCC entity of a callsign: an exact "=" call first, then the
    // longest prefix that the country part of the call begins with. A WAE-only entity gives its
    // DXCC entity's prefix when its number is known, else its own prefix without the "*".
    std::optional<std::string> prefixOf(std::string_view call) const;

  private:
    struct Entity {
        std::string prefix; // without the "*"
        bool waeOnly = false;
        std::optional<int> number;
    };

    void addEntity(std::string_view primary, std::optional<int> number);
    void addAlias(std::string_view alias);
    std::optional<std::size_t> longestPrefixMatch(std::string_view call) const;
    const std::string& dxccPrefix(std::size_t entity) const;

    std::vector<Entity> entities_;
    std::unordered_map<std::string, std::size_t> prefixes_;
    std::unordered_map<std::string, std::size_t> exactCalls_;
    std::unordered_map<int, std::size_t> dxccEntities_; // number to its unmarked entity
    std::vector<bool> prefixLengths_ = {false}; // whether any prefix has the length of the index
    bool hasNumbers_ = false;
};

// Without a country file: Belgian series ON..OT give "ON", any other call the characters of its
// country part before the first digit (a leading digit, as in 9A, belongs to the prefix).
std::string guessPrefix(std::string_view call);

} // namespace ubaspring
