// Suggestions for mistyped options, commands and sections.
#include "host/nearest_text.h"

#include <gtest/gtest.h>

namespace ubaspring {
namespace {

TEST(NearestText, SuggestsOnlyWhatIsNearEnough) {
    const std::vector<std::string_view> sections = {"GNT", "GTM", "LGE", "XXX"};
    const struct {
        const char* text;
        std::string suggestion;
    } cases[] = {
        {"LEG", " (did you mean LGE?)"},        // two letters swapped
        {"lge", " (did you mean LGE?)"},        // stored in small letters
        {"GTN", " (did you mean GNT or GTM?)"}, // as near to both
        {"XYZ", ""},                            // two letters wrong of three
    };
    for (const auto& c : cases) {
        EXPECT_EQ(didYouMean(c.text, sections), c.suggestion) << c.text;
    }
    EXPECT_EQ(didYouMean("--cabrilo", {"--call", "--cabrillo", "--yes"}),
              " (did you mean --cabrillo?)");
}

} // namespace
} // namespace ubaspring
