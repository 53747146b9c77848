// What the contest log keeps beside its records, seen through the exports where it could go
// wrong: calls whose hashes collide, and a log compacted after many removals.
#include "scoring/hash_slots.h"
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>

namespace stats::test {
namespace {

constexpr std::uint64_t k80m = 0; // the index of "80m" among the contest's bands

// Two calls of the given length, both starting with stem, whose hashes on 80m are equal.
std::pair<std::string, std::string> collidingCalls(const std::string& stem, std::size_t length) {
    std::unordered_map<std::uint32_t, std::string> seen;
    for (std::uint64_t n = 0;; ++n) {
        std::string call = stem;
        for (std::uint64_t rest = n; call.size() < length; rest /= 26) {
            call += static_cast<char>('A' + rest % 26);
        }
        const auto [it, inserted] = seen.emplace(hashText(call, k80m), call);
        if (!inserted && it->second != call) {
            return {it->second, call};
        }
    }
}

class LogIndex : public ContestTest {
  protected:
    void SetUp() override {
        ContestTest::SetUp();
        reset();
    }
    bool resultShows(const std::string& rows) { return result().find(rows) != std::string::npos; }
};

// Calls of up to eight characters are told apart by their bytes, longer ones compared whole:
// neither a shared hash nor shared first eight characters make a duplicate.
TEST_F(LogIndex, CallsWithTheSameHashAreToldApart) {
    for (const auto& [stem, length] : {std::pair{std::string("DL"), std::size_t{8}},
                                       std::pair{std::string("ON4ABCDE"), std::size_t{13}}}) {
        reset();
        const auto [logged, other] = collidingCalls(stem, length);
        SCOPED_TRACE(logged + " and " + other);
        Qso qso;
        qso.call = logged;
        ASSERT_EQ(add(qso), 1);
        EXPECT_EQ(check({other.c_str(), "80m", "80m", "ON", ""}), 1);
        EXPECT_EQ(check({logged.c_str(), "80m", "80m", "ON", ""}), 0);
        qso.call = other;
        ASSERT_EQ(add(qso), 1);
        EXPECT_EQ(errorLog().find("DUPE"), std::string::npos);
        EXPECT_TRUE(resultShows("80m\t 2\t 6\t    1\r\n"));
        ASSERT_EQ(remove(qso), 1);
        EXPECT_EQ(check({other.c_str(), "80m", "80m", "ON", ""}), 1);
        EXPECT_EQ(check({logged.c_str(), "80m", "80m", "ON", ""}), 0);
    }
}

// Once removals outnumber the QSOs left the log is compacted: a band whose QSOs were all removed
// keeps its row, and the QSOs left keep their order and duplicate marks.
TEST_F(LogIndex, ACompactedLogKeepsEveryBandAndMark) {
    Qso sixMetres;
    sixMetres.band = "6m";
    ASSERT_EQ(add(sixMetres), 1);
    ASSERT_EQ(remove(sixMetres), 1);
    Qso kept;
    kept.call = "ON4KPT";
    ASSERT_EQ(add(kept), 1);
    ASSERT_EQ(add(kept), 1); // a duplicate
    for (int i = 0; i < 1500; ++i) {
        Qso qso;
        qso.call = "ON" + std::to_string(i);
        ASSERT_EQ(add(qso), 1);
        ASSERT_EQ(remove(qso), 1);
    }
    EXPECT_TRUE(resultShows("80m\t 1\t 3\t    1\r\n6m\t 0\t 0\t    0\r\n"));
    EXPECT_EQ(remove(kept), 1); // the duplicate counts now
    EXPECT_TRUE(resultShows("80m\t 1\t 3\t    1\r\n6m\t 0\t 0\t    0\r\n"));
}

} // namespace
} // namespace stats::test
