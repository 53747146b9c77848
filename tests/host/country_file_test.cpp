/*
 * Checks that CountryFile, parsed from country-file text, maps a call to the primary prefix of its
 * entity, and that guessPrefix gives a prefix with no file at all. A fixture file is parsed once
 * and shared by the lookup cases, while other tests parse small texts inline or read the real
 * corpus files. One test copies the entity numbers of cty.csv into a file read from cty.dat and
 * compares the two. The parameterized suites pair each call with the prefix it must give, where
 * nullopt means no entity matched.
 */
#include "host/country_file.h"
#include "host/file_bytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ubaspring {
namespace {

// The static local is built on first use and then shared. If the read fails, a test failure is
// recorded and the empty text is parsed instead, so lookups find nothing rather than crash.
const CountryFile& fixture() {
    static const CountryFile file = [] {
        const FileBytes text = readFileBytes(UBASPRING_FIXTURES_DIR "/cty.dat");
        EXPECT_TRUE(text.bytes.has_value()) << text.error;
        return CountryFile::parse(text.bytes.value_or(""));
    }();
    return file;
}

// One lookup: the call as typed and the prefix expected, or nullopt for a call the file does not
// know.
struct LookupCase {
    const char* call;
    std::optional<std::string> prefix;
};

// Lets googletest name a failing parameter by its call instead of printing the struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.call;
}

class CountryLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CountryLookup, FindsThePrimaryPrefix) {
    EXPECT_EQ(fixture().prefixOf(GetParam().call), GetParam().prefix) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, CountryLookup,
    ::testing::Values(
        // Every Belgian series is the entity ON.
        LookupCase{"ON4LGV", "ON"}, LookupCase{"OO6KVR", "ON"}, LookupCase{"OQ5MCW", "ON"},
        LookupCase{"OT3RBX", "ON"}, LookupCase{" on4lgv ", "ON"},
        // Entities marked '*' lose the mark; the longest prefix wins.
        LookupCase{"IT9GSF", "IT9"}, LookupCase{"IG9ABC", "IG9"}, LookupCase{"IK2KMR", "I"},
        LookupCase{"HB0XYZ", "HB0"}, LookupCase{"HB9DRZ", "HB"}, LookupCase{"R9ABC", "UA9"},
        LookupCase{"9A5NN", "9A"},
        // Exact calls beat prefixes, also with zone overrides after them.
        LookupCase{"IQ1QQ/9", "IT9"}, LookupCase{"IO9Y", "IG9"}, LookupCase{"OQ5TST/SUB", "ON"},
        LookupCase{"RA3CQ/9/M", "UA9"}, LookupCase{"SP1NY/MM", "SP"},
        // Portable calls: a prefix before or after the call, operating suffixes ignored.
        LookupCase{"PA/ON4ABC", "PA"}, LookupCase{"ON4ABC/PA", "PA"}, LookupCase{"ON4NBK/P", "ON"},
        LookupCase{"DL/ON7XP/P", "DL"}, LookupCase{"ON4ABC/IT9", "IT9"},
        LookupCase{"F/ON4ABC/QRP", "F"}, LookupCase{"UA9XYZ/3", "UA"},
        // Not in the file at all.
        LookupCase{"XX1ABC", std::nullopt}, LookupCase{"", std::nullopt}));

TEST(CountryFile, ReadsEveryEntityOfTheFixture) {
    // The count must match the number of entities in the fixture cty.dat, so it changes whenever
    // the fixture does.
    EXPECT_EQ(fixture().entityCount(), 16u);
}

TEST(CountryFile, TextWithoutEntitiesGivesAnEmptyFile) {
    // Empty text, an ADIF record and text with semicolons but no entity header all parse to no
    // entities, and lookups on such a file give nothing.
    EXPECT_EQ(CountryFile::parse("").entityCount(), 0u);
    EXPECT_EQ(CountryFile::parse("<CALL:5>F6KQB<EOR>").entityCount(), 0u);
    EXPECT_FALSE(CountryFile::parse("no;entities;here").prefixOf("ON4ABC"));
}

// An entity's aliases may continue over several LF-ended lines until the ';'. A lookup returns the
// header's prefix, with the '*' of "*IT9" dropped.
TEST(CountryFile, ReadsLfLinesAndAliasesOnSeveralLines) {
    const CountryFile file =
        CountryFile::parse("Belgium: 14: 27: EU: 50.70: -4.85: -1.0: ON:\n    ON,OO,\n    OT;\n"
                           "Sicily: 15: 28: EU: 37.50: -14.00: -1.0: *IT9:\n    IT9;\n");
    EXPECT_EQ(file.entityCount(), 2u);
    EXPECT_EQ(file.prefixOf("OT3RBX"), "ON");
    EXPECT_EQ(file.prefixOf("IT9GSF"), "IT9");
}

// Like fixture(), but the file is read and parsed again on each call, so a test gets its own copy
// to change.
CountryFile corpusFile(const char* name) {
    const FileBytes text = readFileBytes(std::string(UBASPRING_CORPUS_DIR "/") + name);
    EXPECT_TRUE(text.bytes.has_value()) << text.error;
    return CountryFile::parse(text.bytes.value_or(""));
}

// The real files of the hamradio-files package: entities marked "*" count for the WAE award
// only; cty.csv names their DXCC entity by number.
TEST(CountryFile, WaeEntitiesGiveTheirDxccEntityWithTheNumbersOfCtyCsv) {
    // Read alone, cty.dat has no entity numbers, so its WAE-only entities (the '*' ones) stay
    // separate and "TA1ABC" answers TA1.
    const CountryFile datOnly = corpusFile("cty.dat");
    EXPECT_FALSE(datOnly.hasEntityNumbers());
    EXPECT_EQ(datOnly.separateWaeEntities(),
              (std::vector<std::string>{"*4U1V", "*GM/s", "*IG9", "*IT9", "*JW/b", "*TA1"}));
    EXPECT_EQ(datOnly.prefixOf("TA1ABC"), "TA1");

    CountryFile dat = corpusFile("cty.dat");
    dat.takeEntityNumbers(corpusFile("cty.csv"));
    const CountryFile csv = corpusFile("cty.csv");
    EXPECT_TRUE(csv.hasEntityNumbers());
    EXPECT_EQ(csv.entityCount(), dat.entityCount());
    // The cast gives both list elements the type const CountryFile*, so the braced list can deduce
    // one initializer_list type.
    for (const CountryFile* file : {static_cast<const CountryFile*>(&dat), &csv}) {
        EXPECT_TRUE(file->separateWaeEntities().empty());
        const std::vector<std::pair<const char*, const char*>> cases = {
            {"TA1ABC", "TA"}, {"TA2ABC", "TA"}, {"4U1VIC", "OE"}, {"OE1XYZ", "OE"},
            {"2M0BDR", "GM"}, {"GM4ABC", "GM"}, {"JW1I", "JW"},   {"IT9GSF", "I"},
            {"IG9ABC", "I"},  {"ON4LGV", "ON"}, {"OT3RBX", "ON"}, {"I2/K3LR", "I"}};
        for (const auto& [call, prefix] : cases) {
            EXPECT_EQ(file->prefixOf(call), prefix) << call;
        }
    }
}

TEST(CountryFile, CsvWithoutEntitiesGivesAnEmptyFile) {
    // A CSV line whose number column is not a number yields no entity.
    EXPECT_EQ(CountryFile::parse("a,b,c\nnot,a,number,,,,,,,X;\n").entityCount(), 0u);
}

struct GuessCase {
    const char* call;
    const char* prefix;
};

void PrintTo(const GuessCase& c, std::ostream* out) {
    *out << c.call;
}

class PrefixGuess : public ::testing::TestWithParam<GuessCase> {};

// guessPrefix works from the call's letters alone, which is why OU2AB gives OU here while the
// country file knows no such entity.
TEST_P(PrefixGuess, WithoutCountryFile) {
    EXPECT_EQ(guessPrefix(GetParam().call), GetParam().prefix) << GetParam().call;
}

// A prefix before the call wins, and operating suffixes after it (/P, /QRP, /MM, /4) are dropped.
// Case and outer blanks are ignored, and a lone "/p" comes back upper-cased as it stands.
INSTANTIATE_TEST_SUITE_P(
    Calls, PrefixGuess,
    ::testing::Values(GuessCase{"ON4LGV", "ON"}, GuessCase{"OT3RBX", "ON"},
                      GuessCase{"OO6KVR", "ON"}, GuessCase{"OU2AB", "OU"},
                      GuessCase{"DL2HBX", "DL"}, GuessCase{"F6KQB", "F"}, GuessCase{"9A5NN", "9A"},
                      GuessCase{"PA/ON4ABC", "PA"}, GuessCase{"ON4NBK/P", "ON"}, GuessCase{"", ""},
                      GuessCase{" on4lgv ", "ON"}, GuessCase{"pa/on4abc", "PA"},
                      GuessCase{"dl2hbx/qrp", "DL"}, GuessCase{"on4abc/mm", "ON"},
                      GuessCase{"w1abc/4", "W"}, GuessCase{"/p", "/P"}));

} // namespace
} // namespace ubaspring
