// The published rules of 2024 worked by hand through the exports: a Belgian log with sections,
// XXX, the group UBA and two foreign countries; the same log with UBA from a station that is not
// a national one; a foreign log with one QSO that is not with a Belgian station. Each QSO comes
// with a call check before and after it, and each log with the classic edition's score beside.
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace stats::test {
namespace {

// One QSO of a log, and the call check about its multiplier asked before and after it is logged,
// of another station than the one worked, so that it is never a duplicate.
struct Step {
    const char* call;
    const char* exchange;
    const char* prefix;
    const char* checkCall;
    const char* checkExchange;
    int before;
    int after;
};

class PublishedRules : public ContestTest {
  protected:
    void start(const char* ownPrefix, const char* ownCall) {
        setSetting("Province", "ACC");
        setSetting("Rules", "2024");
        ASSERT_EQ(reset(ownPrefix, 0, ownCall), 1);
        ownCall_ = ownCall;
    }

    // Logs the steps in order, with their call checks when asked.
    void play(const std::vector<Step>& steps, bool checks = true) {
        int serial = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.call);
            const Station asked{
                .call = s.checkCall, .prefix = s.prefix, .exchange = s.checkExchange};
            if (checks) {
                EXPECT_EQ(check(asked), s.before) << "before";
            }
            ASSERT_EQ(add({.ownCall = ownCall_,
                           .call = s.call,
                           .exchangeSent = "00" + std::to_string(++serial),
                           .exchangeReceived = s.exchange,
                           .prefix = s.prefix}),
                      1);
            if (checks) {
                EXPECT_EQ(check(asked), s.after) << "after";
            }
        }
    }

    // The classic edition's score line for the same log: the edition chosen anew and the same
    // QSOs logged again.
    std::string classicScoreLine(const char* ownPrefix, const std::vector<Step>& steps) {
        setSetting("Rules", "");
        reset(ownPrefix, 0, ownCall_.c_str());
        play(steps, false);
        return scoreLine(result());
    }

    static std::string scoreLine(const std::string& text) {
        const std::size_t start = text.find("Score: ");
        return text.substr(start, text.find("\r\n", start) - start);
    }

  private:
    std::string ownCall_;
};

// A Belgian station: the sections of the Belgian stations and the countries of the others are
// the multipliers, never ON. UBA counts only from a national station: from ON4UB it is the
// fifth multiplier; from ON4ABC it scores 3 points, adds none, and err.txt says why.
TEST_F(PublishedRules, BelgianStationCountsSectionsAndCountriesButNeverOn) {
    const struct {
        const char* ubaFrom;
        int ubaBefore; // the check of UBA sent by ON4UBA, before and after UBA was logged
        int ubaAfter;
        const char* result; // golden file, or the score line
        const char* errors; // golden file, or nothing but the heading
        const char* classicScore;
    } cases[] = {
        {"ON4UB", 2, 1, "reports/published-belgian-result.txt", nullptr, "Score: 21*3 = 63"},
        {"ON4ABC", 2, 2, "Score: 21*4 = 84", "scoring/published-uba-from-on4abc-err.txt",
         "Score: 21*3 = 63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ubaFrom);
        const std::vector<Step> log = {
            {"ON4AAA", "1 LGE", "ON", "ON4ZZZ", "LGE", 2, 1},
            {"ON4BBB", "2 XXX", "ON", "ON4ZZZ", "XXX", 2, 1},
            {c.ubaFrom, "3 UBA", "ON", "ON4UBA", "UBA", c.ubaBefore, c.ubaAfter},
            {"ON4CCC", "4 LGE", "ON", "ON4ZZZ", "LGE", 1, 1},
            {"DL1ABC", "5", "DL", "DL9ZZ", "", 2, 1},
            {"F5AAA", "6", "F", "F9ZZ", "", 2, 1},
            {"DL2XYZ", "7", "DL", "DL9ZZ", "", 1, 1},
        };
        start("ON", "ON4XYZ");
        // UBA from a station that is not a national one is never a multiplier, nor is ON itself.
        EXPECT_EQ(check({.call = "ON4ZZZ", .exchange = "UBA"}), 1);
        EXPECT_EQ(check({.call = "ON4ZZZ", .exchange = ""}), 1);
        play(log);
        EXPECT_EQ(check({.call = "ON4ZZZ", .exchange = "UBA"}), 1);
        const std::string text = result();
        if (std::string(c.result).starts_with("Score: ")) {
            EXPECT_EQ(scoreLine(text), c.result);
        } else {
            EXPECT_EQ(text, golden(c.result));
        }
        EXPECT_EQ(errorLog(), c.errors ? golden(c.errors) : "UBA Spring TEST UBN file \r\n");
        EXPECT_EQ(classicScoreLine("ON", log), c.classicScore);
    }
}

// A foreign station: only its QSOs with Belgian stations count; the one with PA3ABC is kept,
// scores nothing and has a line in err.txt. The call check calls such a station not valid here.
TEST_F(PublishedRules, ForeignStationScoresOnlyItsQsosWithBelgianStations) {
    const std::vector<Step> log = {
        {"ON4AAA", "1 LGE", "ON", "ON4ZZZ", "LGE", 2, 1},
        {"ON4UB", "2 UBA", "ON", "ON4UBA", "UBA", 2, 1},
        {"PA3ABC", "3", "PA", "PA9ZZ", "", 4, 4},
        {"ON4BBB", "4 XXX", "ON", "ON4ZZZ", "XXX", 2, 1},
    };
    start("DL", "DL1ABC");
    play(log);
    EXPECT_EQ(result(), golden("reports/published-foreign-result.txt"));
    EXPECT_EQ(errorLog(), golden("scoring/published-foreign-err.txt"));
    EXPECT_EQ(classicScoreLine("DL", log), "Score: 12*3 = 36");
}

} // namespace
} // namespace stats::test
