/*
 * Tests how a received exchange is split and how sections are looked up. A Belgian exchange gives
 * a normalised text, with the serial padded to three characters, and a section text in upper case,
 * which isAcceptableSection then checks. normaliseSerial pads by length alone. sectionIndex must
 * return each table entry's own index and kNotASection for any text between or outside the codes.
 */
#include "facts/section_table.h"
#include "scoring/exchange.h"

#include <gtest/gtest.h>

#include <ostream>

namespace stats {
namespace {

// normalised keeps the case as received while section is upper-cased: "12lge" gives "012 lge" and
// "LGE".
struct BelgianCase {
    const char* received;
    const char* normalised;
    const char* section; // the looked-up text
    bool acceptable;

    friend void PrintTo(const BelgianCase& c, std::ostream* out) {
        *out << '"' << c.received << '"';
    }
};

class BelgianExchange : public ::testing::TestWithParam<BelgianCase> {};

TEST_P(BelgianExchange, SerialPaddedAndSectionKept) {
    const BelgianCase& c = GetParam();
    const ReceivedExchange exchange = normaliseBelgianExchange(c.received);
    EXPECT_EQ(exchange.normalised, c.normalised);
    EXPECT_EQ(exchange.section, c.section);
    EXPECT_EQ(isAcceptableSection(exchange.section), c.acceptable);
}

// "1234LGE" keeps its four-digit serial, "12-LGE" keeps "12-" unpadded, "5" has no section and so
// is not acceptable, and blanks alone give empty texts.
INSTANTIATE_TEST_SUITE_P(Cases, BelgianExchange,
                         ::testing::Values(BelgianCase{"5LGE", "005 LGE", "LGE", true},
                                           BelgianCase{"12 LGE", "012 LGE", "LGE", true},
                                           BelgianCase{"123LGE", "123 LGE", "LGE", true},
                                           BelgianCase{"123 LGE", "123 LGE", "LGE", true},
                                           BelgianCase{"12lge", "012 lge", "LGE", true},
                                           BelgianCase{"001 XYZ", "001 XYZ", "XYZ", false},
                                           BelgianCase{"1 RK", "001 RK", "RK", true},
                                           BelgianCase{"12RK", "012 RK", "RK", true},
                                           BelgianCase{"1234LGE", "1234 LGE", "LGE", true},
                                           BelgianCase{"5", "005", "", false},
                                           BelgianCase{"  7  se ", "007 se", "SE", true},
                                           BelgianCase{"LGE", "LGE", "LGE", true},
                                           BelgianCase{"12-LGE", "12- LGE", "LGE", true},
                                           BelgianCase{"   ", "", "", false}));

// Only the length decides: "5LGE" has four characters and stays as it is, though it starts with a
// single digit.
TEST(SerialExchange, OneOrTwoCharactersArePaddedToThree) {
    EXPECT_EQ(normaliseSerial("7"), "007");
    EXPECT_EQ(normaliseSerial("42"), "042");
    EXPECT_EQ(normaliseSerial("123"), "123");
    EXPECT_EQ(normaliseSerial("1234"), "1234");
    EXPECT_EQ(normaliseSerial("5LGE"), "5LGE");
}

TEST(SectionTable, AcceptsOnlyExactUpperCaseCodes) {
    for (const char* code : {"LGE", "RK", "SE", "AAA", "ZTM", "ARA", "OBR", "PHI"}) {
        EXPECT_TRUE(isAcceptableSection(code)) << code;
    }
    for (const char* text : {"lge", " LGE", "LG", "2RK", "", "LGEX"}) {
        EXPECT_FALSE(isAcceptableSection(text)) << text;
    }
}

// Intake halves over the codes as numbers: each code must find its own place, and a text that
// sorts between two codes none.
TEST(SectionTable, EveryCodeFindsItsOwnPlace) {
    // Each entry must come back at its own index, i, so no two codes can share a place in the
    // search.
    for (std::size_t i = 0; i < SectionTable.size(); ++i) {
        EXPECT_EQ(sectionIndex(SectionTable[i]), i) << SectionTable[i];
    }
    for (const char* text : {"AAB", "LGD", "LGF", "ZZZ", "\xFFLG", "L\xC9G", "RKX", "S"}) {
        EXPECT_EQ(sectionIndex(text), kNotASection) << text;
    }
}

} // namespace
} // namespace stats
