// The pieces of adjudication that decide on their own: how far apart two calls are, what an
// exchange carries, and the figures of the plug-in's result text.
#include "host/adjudication/call_distance.h"
#include "host/adjudication/exchange_parts.h"
#include "host/adjudication/plugin_scores.h"

#include <gtest/gtest.h>

namespace ubaspring::adjudication {
namespace {

TEST(CallDistance, CountsTheStepsOfAMiscopy) {
    struct Case {
        const char* a;
        const char* b;
        int steps;
    };
    for (const Case& c : std::vector<Case>{
             {"ON4ABC", "ON4ABC", 0},
             {"ON4ABC", "ON4ABD", 1}, // one character changed
             {"ON4ABC", "ON4BAC", 1}, // two neighbours swapped
             {"ON4ABC", "ON4AB", 1},  // one left out
             {"ON4AB", "ON4ABC", 1},  // one added
             {"ON4ABC", "ON5ABD", 2},
             {"ON4ABC", "OT5AXD", 3}, // beyond the limit of 2: limit + 1
             {"ON4ABC", "ON4ABCDE", 2},
             {"ON4A", "ON4ABCD", 3}, // the lengths alone say too far
             {"", "ON4A", 3},
         }) {
        EXPECT_EQ(callDistance(c.a, c.b, 2), c.steps) << c.a << " " << c.b;
    }
}

TEST(ExchangeParts, FindsTheSerialAndTheSection) {
    struct Case {
        const char* text;
        std::uint16_t serial;
        const char* section;
    };
    for (const Case& c : std::vector<Case>{
             {"012 LGE", 12, "LGE"},
             {"12LGE", 12, "LGE"},
             {"5 lge", 5, "LGE"},
             {"1 RK", 1, "RK"},
             {"001", 1, ""},
             {"599 012", 599, ""}, // a report is the caller's to leave out
             {"LGE 012", 12, ""},  // a section before the serial is no section of this contest
             {"", kNoSerial, ""},
             {"XXX", kNoSerial, "XXX"},
             {"99999 LGE", 65534, "LGE"},
         }) {
        const ExchangeParts parts = exchangeParts(c.text);
        EXPECT_EQ(parts.serial, c.serial) << c.text;
        EXPECT_EQ(parts.section, c.section) << c.text;
    }
    EXPECT_EQ(exchangeText(7, "LGE"), "007 LGE");
    EXPECT_EQ(exchangeText(1234, ""), "1234");
    EXPECT_EQ(exchangeText(kNoSerial, "LGE"), "LGE");
}

TEST(PluginResultText, GivesTheTotalsAndTheScore) {
    PluginScore score;
    ASSERT_TRUE(readResultText("\t    UBA Spring Contest \r\n\tQSOs\tPoints\tUBA Section\r\n"
                               "80m\t 26\t 78\t    19\r\nTotal\t 26\t 78\t    19\r\n\r\n"
                               "Score: 78*19 = 1482\r\n\r\nUBA Spring Contest scoring plug-in",
                               score));
    EXPECT_EQ(score.qsos, 26);
    EXPECT_EQ(score.points, 78);
    EXPECT_EQ(score.multipliers, 19);
    EXPECT_EQ(score.score, 1482);
    EXPECT_FALSE(readResultText("", score));
    EXPECT_FALSE(readResultText("Total\t 1\t 3\t 1\r\n", score)); // no score line
}

} // namespace
} // namespace ubaspring::adjudication
