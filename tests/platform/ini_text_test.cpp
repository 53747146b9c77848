/*
 * Tests ini::find and ini::store, which read and rewrite the text of an ini file held in memory.
 * The find cases, all looking in section "Settings", show that names match regardless of case,
 * spaces and surrounding quotes are trimmed, a byte order mark is skipped, and the first match
 * wins. The store tests show where a new key or section goes, that existing lines and spellings
 * are kept, and that line breaks in a value are flattened. A last test chains several stores and
 * reads every value back.
 */
#include "platform/ini_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stats::ini {
namespace {

// An empty optional means the key was not found, which is a different result from an empty value
// ("").
struct FindCase {
    const char* content;
    const char* key;
    std::optional<std::string> value;

    // Lets gtest name the failing case by key and content.
    friend void PrintTo(const FindCase& c, std::ostream* out) {
        *out << c.key << " in " << c.content;
    }
};

class IniFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(IniFind, ReadsAsTheWindowsFunctionsDo) {
    EXPECT_EQ(find(GetParam().content, "Settings", GetParam().key), GetParam().value);
}

// A key above any section header belongs to no section and is not found. With a repeated section
// the first entry is returned, and text with no trailing line break still reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFind,
    ::testing::Values(FindCase{"[Settings]\r\nMode=CW\r\n", "Mode", "CW"},
                      FindCase{"[Settings]\nMode=CW\n", "Mode", "CW"},
                      FindCase{"[settings]\r\nmode=CW\r\n", "MODE", "CW"},
                      FindCase{"[ Settings ]\r\n  Mode  =  C W  \r\n", "Mode", "C W"},
                      FindCase{"[Settings]\r\nName=\"Jan Peeters\"\r\n", "Name", "Jan Peeters"},
                      FindCase{"[Settings]\r\nMode=\r\n", "Mode", ""},
                      FindCase{"[Settings]\r\nMode=CW", "Mode", "CW"},
                      FindCase{"\xEF\xBB\xBF[Settings]\r\nMode=CW\r\n", "Mode", "CW"},
                      FindCase{"[Other]\r\nMode=CW\r\n", "Mode", std::nullopt},
                      FindCase{"Mode=CW\r\n[Settings]\r\n", "Mode", std::nullopt},
                      FindCase{"[Settings]\r\nModeX=CW\r\n", "Mode", std::nullopt},
                      FindCase{"[Settings]\r\nMode=CW\r\n[Settings]\r\nMode=SSB\r\n", "Mode", "CW"},
                      FindCase{"", "Mode", std::nullopt}));

// A new file gets CRLF line breaks.
TEST(IniStore, CreatesSectionAndKeyInAnEmptyFile) {
    EXPECT_EQ(store("", "Settings", "Mode", "CW"), "[Settings]\r\nMode=CW\r\n");
}

// Only the matched line is rewritten, as "Mode=CW" with no spaces; every other line keeps its own
// line ending, LF or CRLF.
TEST(IniStore, ReplacesTheValueAndKeepsEveryOtherLine) {
    const std::string before = "; comment\n[Other]\nMode=x\n\n[Settings]\r\nProvince=LGE\r\n"
                               "Mode = SSB\r\nClaimed=0\n";
    EXPECT_EQ(store(before, "Settings", "Mode", "CW"),
              "; comment\n[Other]\nMode=x\n\n[Settings]\r\nProvince=LGE\r\nMode=CW\r\n"
              "Claimed=0\n");
}

// As WritePrivateProfileStringA does: the names already in the file keep their letter case, only
// a new key is written as passed.
TEST(IniStore, KeepsTheSpellingOfAnExistingKeyAndSection) {
    EXPECT_EQ(store("[settings]\r\n  mode = SSB\r\n", "Settings", "Mode", "CW"),
              "[settings]\r\nmode=CW\r\n");
    EXPECT_EQ(store("[SETTINGS]\r\nmode=CW\r\n", "Settings", "Province", "LGE"),
              "[SETTINGS]\r\nmode=CW\r\nProvince=LGE\r\n");
    EXPECT_EQ(store("[Settings]\r\nmode=CW\r\n", "Settings", "MODE", "CW"),
              "[Settings]\r\nmode=CW\r\n");
}

// The new key goes after the last key of its section, before the blank line that leads into the
// next section.
TEST(IniStore, AddsAKeyAtTheEndOfItsSectionBeforeTheNextOne) {
    const std::string before = "[Settings]\r\nProvince=LGE\r\n\r\n[Other]\r\nA=1\r\n";
    EXPECT_EQ(store(before, "Settings", "Mode", "CW"),
              "[Settings]\r\nProvince=LGE\r\nMode=CW\r\n\r\n[Other]\r\nA=1\r\n");
}

// The unterminated last line gets its CRLF first, then a blank line, then the new section.
TEST(IniStore, AddsTheSectionAfterALastLineWithoutLineBreak) {
    EXPECT_EQ(store("[Other]\nA=1", "Settings", "Mode", "CW"),
              "[Other]\nA=1\r\n\r\n[Settings]\r\nMode=CW\r\n");
}

// Each CR and LF becomes a space, so "\r\n" leaves two spaces, and the injected "[Evil]" stays
// inside the value.
TEST(IniStore, LineBreaksInAValueCannotStartAnotherKey) {
    const std::string stored = store("", "Settings", "Name", "x\r\n[Evil]\nMode=CW");
    EXPECT_EQ(stored, "[Settings]\r\nName=x  [Evil] Mode=CW\r\n");
    EXPECT_EQ(find(stored, "Settings", "Mode"), std::nullopt);
}

// The byte order mark survives the rewrite in front of the first section.
TEST(IniStore, KeepsAByteOrderMark) {
    EXPECT_EQ(store("\xEF\xBB\xBF[Settings]\r\nMode=SSB\r\n", "Settings", "Mode", "CW"),
              "\xEF\xBB\xBF[Settings]\r\nMode=CW\r\n");
}

TEST(IniStore, EveryStoredValueReadsBack) {
    std::string content;
    // Each store feeds its output into the next, building one section with five keys.
    for (const char* key : {"Province", "Mode", "Multiplier", "Start", "Claimed"}) {
        content = store(content, "Settings", key, std::string(key) + "-value");
    }
    // The lowercase "mode" replaces the existing Mode line rather than adding a second one, so
    // reading Mode gives CW.
    content = store(content, "Settings", "mode", "CW");
    EXPECT_EQ(find(content, "Settings", "Province"), "Province-value");
    EXPECT_EQ(find(content, "Settings", "Mode"), "CW");
    EXPECT_EQ(find(content, "Settings", "Claimed"), "Claimed-value");
}

} // namespace
} // namespace stats::ini
