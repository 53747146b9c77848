// How many QSOs move to bring a log into time order, and where a QSO without a time goes.
#include "host/time_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace ubaspring {
namespace {

TEST(QsosToMove, AllButTheLongestRunInOrder) {
    const struct {
        const char* name;
        std::vector<std::int64_t> keys;
        std::size_t moved;
    } cases[] = {
        {"in order, equal times kept", {1, 2, 2, 3}, 0},
        {"newest first", {5, 4, 3, 2, 1}, 4},
        {"two older QSOs appended", {3, 4, 5, 6, 1, 2}, 2},
        {"one QSO out of place", {1, 2, 9, 3, 4}, 1},
        {"none", {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qsosToMove(c.keys), c.moved) << c.name;
    }
}

TEST(TimeOrderWatch, AQsoWithoutATimeStaysAfterTheOneBeforeIt) {
    TimeOrderWatch watch;
    const COleDateTime seven{45725.0 + 7.0 / 24, 0};
    const COleDateTime six{45725.0 + 6.0 / 24, 0};
    const std::int64_t first = watch.keyOf(seven);
    EXPECT_EQ(watch.keyOf(std::nullopt), first);
    EXPECT_EQ(watch.keyOf(COleDateTime{0.0, 1}), first); // an invalid date
    EXPECT_TRUE(watch.inOrder());
    EXPECT_LT(watch.keyOf(six), first);
    EXPECT_FALSE(watch.inOrder());
}

} // namespace
} // namespace ubaspring
