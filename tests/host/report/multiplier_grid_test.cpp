// The multipliers of each band, asked of a call check that stands in for the plug-in's.
#include "facts/section_table.h"
#include "host/report/multiplier_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ubaspring::report {
namespace {

struct Question {
    std::string call;
    std::string band;
    std::string exchange;
    std::string prefix;
};

// Answers "no new multiplier" for what is in `worked` (band + " " + section or prefix), "new
// multiplier" otherwise, and "duplicate" for the calls in `logged`.
struct FakeCheck {
    std::set<std::string> worked;
    std::set<std::string> logged;
    std::vector<Question> asked;

    CallCheck function() {
        return [this](const std::string& call, const std::string& band, const std::string& exchange,
                      const std::string& prefix) {
            asked.push_back({call, band, exchange, prefix});
            if (logged.count(call) > 0) {
                return 0;
            }
            const std::string key = exchange.empty() ? prefix : exchange.substr(4);
            return worked.count(band + " " + key) > 0 ? kNoNewMultiplier : kNewMultiplier;
        };
    }
};

TEST(MultiplierGrid, EverySectionOnEveryBandAsABelgianStationSendingIt) {
    FakeCheck check;
    check.worked = {"80m LGE", "2m ZTM"};
    const MultiplierGrid grid = sectionGrid(check.function(), {{"80m", 3, 9, 1}, {"2m", 1, 3, 1}});
    EXPECT_TRUE(grid.sections);
    ASSERT_EQ(grid.bands.size(), 2u);
    EXPECT_EQ(check.asked.size(), 2 * stats::SectionTable.size());
    for (const Question& q : check.asked) {
        EXPECT_EQ(q.prefix, "ON");
        EXPECT_TRUE(q.exchange.starts_with("001 ")) << q.exchange;
    }
    const BandMultipliers& band80 = grid.bands[0];
    EXPECT_EQ(band80.band, "80m");
    EXPECT_EQ(band80.counted, 1);
    ASSERT_EQ(band80.cells.size(), stats::SectionTable.size());
    EXPECT_EQ(band80.worked(), 1u);
    for (const MultiplierCell& cell : band80.cells) {
        EXPECT_EQ(cell.worked(), cell.code == "LGE") << cell.code;
        EXPECT_EQ(cell.missed(), cell.code != "LGE") << cell.code;
    }
    EXPECT_EQ(grid.bands[1].worked(), 1u);
}

TEST(MultiplierGrid, AQuestionsCallThatTheLogHoldsIsAskedAgainUnderAnother) {
    FakeCheck check;
    check.logged = {"#REPORT0"};
    check.worked = {"80m LGE"};
    const MultiplierGrid grid = sectionGrid(check.function(), {{"80m", 1, 3, 1}});
    EXPECT_EQ(grid.bands[0].worked(), 1u);
    // Twice each section, but UBA, which is asked as a national station.
    EXPECT_EQ(check.asked.size(), 2 * stats::SectionTable.size() - 1);
    EXPECT_EQ(check.asked[1].call, "#REPORT1");
}

// The published rules take UBA only from the national stations: it is asked as the first of them
// that the log does not hold on the band.
TEST(MultiplierGrid, UbaIsAskedAsANationalStation) {
    FakeCheck check;
    check.logged = {"ON4UB"};
    check.worked = {"80m UBA"};
    const MultiplierGrid grid = sectionGrid(check.function(), {{"80m", 1, 3, 1}});
    std::vector<std::string> calls;
    for (const Question& q : check.asked) {
        if (q.exchange == "001 UBA") {
            calls.push_back(q.call);
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"ON4UB", "ON4UBA"}));
    EXPECT_EQ(grid.bands[0].worked(), 1u);
}

// A Belgian station under the published rules: the sections, then the stored prefixes but ON and
// the empty one.
TEST(MultiplierGrid, SectionsThenCountriesButOn) {
    StoredPrefixes stored;
    for (const char* prefix : {"ON", "PA", "", "DL"}) {
        stored.add(prefix, "80m");
    }
    FakeCheck check;
    check.worked = {"80m LGE", "80m PA"};
    const MultiplierGrid grid =
        sectionAndCountryGrid(check.function(), {{"80m", 4, 12, 2}}, stored);
    EXPECT_TRUE(grid.sections);
    EXPECT_TRUE(grid.countries);
    const auto& cells = grid.bands[0].cells;
    ASSERT_EQ(cells.size(), stats::SectionTable.size() + 2);
    EXPECT_EQ(cells[stats::SectionTable.size()].code, "DL");
    EXPECT_EQ(cells.back().code, "PA");
    EXPECT_TRUE(cells.back().storedHere);
    EXPECT_EQ(grid.bands[0].worked(), 2u);
}

TEST(MultiplierGrid, StoredPrefixesOnEveryBand) {
    StoredPrefixes stored;
    stored.add("PA", "80m");
    stored.add("DL", "80m");
    stored.add("PA", "2m");
    stored.add("IT9", "80m");
    FakeCheck check;
    // The plug-in keeps IT9 as I, so it never finds IT9 worked.
    check.worked = {"80m PA", "80m DL", "2m PA"};
    const MultiplierGrid grid =
        prefixGrid(check.function(), {{"80m", 3, 9, 3}, {"2m", 1, 3, 1}}, stored);
    EXPECT_FALSE(grid.sections);
    ASSERT_EQ(grid.bands.size(), 2u);
    const auto& cells = grid.bands[0].cells;
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].code, "DL"); // alphabetical
    EXPECT_EQ(cells[1].code, "IT9");
    EXPECT_TRUE(cells[1].storedHere);
    EXPECT_TRUE(cells[1].missed());
    EXPECT_EQ(grid.bands[0].worked(), 2u);
    EXPECT_FALSE(grid.bands[1].cells[0].storedHere); // DL on 2m
    EXPECT_EQ(grid.bands[1].worked(), 1u);
    for (const Question& q : check.asked) {
        EXPECT_TRUE(q.exchange.empty());
    }
}

} // namespace
} // namespace ubaspring::report
