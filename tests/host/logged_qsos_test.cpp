// The QSOs of a log kept packed and handed on in the order they were worked.
#include "host/logged_qsos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ubaspring {
namespace {

QsoFields qso(const std::string& call, std::optional<double> day) {
    QsoFields q;
    q.call = call;
    if (day) {
        q.time = COleDateTime{*day, 0};
    }
    return q;
}

std::vector<std::string> handedOn(LoggedQsos& logged, bool release = true) {
    std::vector<std::string> calls;
    logged.forEachQso([&calls](QsoFields& q) { calls.push_back(q.call); }, release);
    return calls;
}

TEST(LoggedQsos, EveryFieldComesBackAsItWasAdded) {
    QsoFields full = qso("ON4LGV", 45725.3);
    full.ownCall = "DL2HBX";
    full.frequencyHz = 144'050'000;
    full.frequencyFromBand = true;
    full.mode = "FM";
    full.rstSent = "59";
    full.rstReceived = "57";
    full.exchangeSent = "001";
    full.exchangeReceived = std::string(300, 'x'); // a length of more than one byte
    full.prefix = "ON";
    full.band = "2m";
    full.problems = {"told when it was read"};
    QsoFields invalid = qso("ON7DWK", std::nullopt);
    invalid.time = COleDateTime{0.0, 1};

    LoggedQsos logged;
    logged.add(full);
    logged.add(qso("", std::nullopt));
    logged.add(invalid);
    logged.finish();
    std::vector<QsoFields> back;
    logged.forEachQso([&back](QsoFields& q) { back.push_back(q); }, true);
    ASSERT_EQ(back.size(), 3u);
    const QsoFields& first = back[0];
    EXPECT_EQ(first.ownCall, full.ownCall);
    EXPECT_EQ(first.call, full.call);
    EXPECT_EQ(first.frequencyHz, full.frequencyHz);
    EXPECT_TRUE(first.frequencyFromBand);
    EXPECT_EQ(first.mode, full.mode);
    EXPECT_EQ(first.rstSent, full.rstSent);
    EXPECT_EQ(first.rstReceived, full.rstReceived);
    EXPECT_EQ(first.exchangeSent, full.exchangeSent);
    EXPECT_EQ(first.exchangeReceived, full.exchangeReceived);
    EXPECT_EQ(first.prefix, full.prefix);
    EXPECT_EQ(first.band, full.band);
    ASSERT_TRUE(first.time.has_value());
    EXPECT_EQ(first.time->m_dt, 45725.3);
    EXPECT_TRUE(first.problems.empty());
    EXPECT_FALSE(back[1].time.has_value());
    ASSERT_TRUE(back[2].time.has_value());
    EXPECT_EQ(back[2].time->m_status, 1);
}

TEST(LoggedQsos, HandedOnByTimeWithEqualTimesAndUndatedQsosInFileOrder) {
    LoggedQsos logged;
    // B and C were worked at the same minute; D has no time and follows C, as in the file.
    for (const QsoFields& q :
         {qso("A", 3.0), qso("B", 1.0), qso("C", 1.0), qso("D", std::nullopt), qso("E", 2.0)}) {
        logged.add(q);
    }
    logged.finish();
    EXPECT_FALSE(logged.wereInTimeOrder());
    EXPECT_EQ(logged.moved(), 1u); // A alone
    // Handed on twice (a report's replay before the contest's own), then given back.
    EXPECT_EQ(handedOn(logged, false), (std::vector<std::string>{"B", "C", "D", "E", "A"}));
    EXPECT_EQ(handedOn(logged), (std::vector<std::string>{"B", "C", "D", "E", "A"}));
    EXPECT_TRUE(handedOn(logged).empty());
}

TEST(LoggedQsos, ALogInTimeOrderIsHandedOnAsItWasRead) {
    LoggedQsos logged;
    // Enough QSOs to fill several blocks.
    for (int i = 0; i < 40'000; ++i) {
        logged.add(qso(std::to_string(i), 1.0 + i / 1440.0));
    }
    logged.finish();
    EXPECT_TRUE(logged.wereInTimeOrder());
    EXPECT_EQ(logged.size(), 40'000u);
    const std::vector<std::string> calls = handedOn(logged);
    ASSERT_EQ(calls.size(), 40'000u);
    EXPECT_EQ(calls.front(), "0");
    EXPECT_EQ(calls.back(), "39999");
}

} // namespace
} // namespace ubaspring
