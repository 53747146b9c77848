// The word that closes a sent exchange, where a Belgian station puts its own section, and the
// sent exchange without the own section the plug-in adds again.
#include "host/own_station.h"

#include <gtest/gtest.h>

namespace ubaspring {
namespace {

TEST(SentSectionWord, TheLettersAfterTheSerialNumber) {
    const struct {
        const char* sent;
        const char* word;
    } cases[] = {
        {"001 LGE", "LGE"}, {"12lge", "lge"},   {" 7 RK ", "RK"}, {"001", ""},
        {"LGE", ""},        {"001 ON/LGE", ""}, {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sentSectionWord(c.sent), c.word) << c.sent;
    }
}

TEST(WithoutOwnSection, OnlyTheOwnSectionAsTheLastWord) {
    const struct {
        const char* sent;
        const char* section;
        const char* left;
    } cases[] = {
        {"001 LGE", "LGE", "001"},       {"001lge", "LGE", "001"}, {"001 GNT", "LGE", "001 GNT"},
        {"001 XLGE", "LGE", "001 XLGE"}, {"001", "LGE", "001"},    {"LGE", "LGE", "LGE"},
    };
    for (const auto& c : cases) {
        QsoFields qso;
        qso.exchangeSent = c.sent;
        withoutOwnSection(qso, c.section);
        EXPECT_EQ(qso.exchangeSent, c.left) << c.sent;
    }
}

} // namespace
} // namespace ubaspring
