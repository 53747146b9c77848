// The parts of the contest a log holds, and the part each of its QSOs joins.
#include "host/contest_parts.h"
#include "platform/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ubaspring {
namespace {

// A QSO at 07:10 UTC on a day of March 2024 (0: no date), on a band in a mode; exchanges given
// unless told otherwise.
QsoFields qso(int day, const char* band, const char* mode, bool exchanges = true) {
    QsoFields q;
    if (day != 0) {
        q.time = COleDateTime{stats::oleDayCount(2024, 3, day, 7, 10, 0), stats::kDateTimeValid};
    }
    q.band = band;
    q.mode = mode;
    q.exchangeSent = exchanges ? "001" : "";
    q.exchangeReceived = "001 LGE";
    return q;
}

TEST(ContestParts, DateBandAndOn80mTheModeMakeAPart) {
    ContestParts parts;
    for (const QsoFields& q : {qso(3, "80m", "CW"), qso(10, "2m", "FM"), qso(3, "80m", "CW"),
                               qso(10, "2m", "CW"), qso(17, "80m", "SSB"), qso(17, "80m", "FM"),
                               qso(24, "6m", "SSB"), qso(0, "6m", "CW"), qso(17, "80m", "CW")}) {
        parts.note(q);
    }
    EXPECT_EQ(parts.names(), "80m CW on 2024-03-03, 2m on 2024-03-10, 80m phone on 2024-03-17, "
                             "6m on 2024-03-24, 6m (no date), 80m CW on 2024-03-17");
    std::vector<std::string> tags;
    for (const ContestPart& part : parts.parts()) {
        tags.push_back(part.tag);
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"80m-CW-2024-03-03", "2m-2024-03-10",
                                              "80m-phone-2024-03-17", "6m-2024-03-24", "6m-undated",
                                              "80m-CW-2024-03-17"}));
}

TEST(ContestParts, ALogOfManyDaysNamesTheFirstFewParts) {
    ContestParts parts;
    for (int day = 1; day <= 10; ++day) {
        parts.note(qso(day, "2m", "FM"));
    }
    EXPECT_EQ(parts.parts().size(), 10u);
    EXPECT_TRUE(parts.names().ends_with(", 2m on 2024-03-08 and 2 more")) << parts.names();
}

// A QSO that counts in no part (another band, another mode, an exchange missing) joins the part
// of its date and band, else the first of its date, else the log's first part, so that its
// finding is told with a part.
TEST(ContestParts, QsosThatMakeNoPartJoinOne) {
    ContestParts parts;
    for (const QsoFields& q :
         {qso(3, "80m", "CW"), qso(10, "2m", "FM"), qso(10, "6m", "SSB"), qso(12, "40m", "CW")}) {
        parts.note(q);
    }
    ASSERT_EQ(parts.parts().size(), 3u); // 40m makes no part
    const struct {
        const char* what;
        QsoFields qso;
        std::size_t part;
    } cases[] = {
        {"counts", qso(10, "6m", "CW"), 2},
        {"exchange missing, its band's part", qso(10, "6m", "SSB", false), 2},
        {"RTTY on 80m, the 80m part of its date", qso(3, "80m", "RTTY"), 0},
        {"40m, the first part of its date", qso(10, "40m", "SSB"), 1},
        {"a date without a part", qso(31, "2m", "FM"), 0},
        {"no date", qso(0, "2m", "FM"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parts.partOf(c.qso), c.part) << c.what;
    }
}

TEST(ContestParts, EachPartKeepsItsLastCountingQsoWhenAsked) {
    ContestParts parts(true);
    QsoFields last = qso(3, "80m", "CW");
    last.call = "ON4BBB";
    for (const QsoFields& q :
         {qso(3, "80m", "CW"), qso(10, "2m", "FM"), last, qso(3, "80m", "SSB", false)}) {
        parts.note(q);
    }
    ASSERT_TRUE(parts.parts()[0].lastCounting.has_value());
    EXPECT_EQ(parts.parts()[0].lastCounting->call, "ON4BBB");
}

} // namespace
} // namespace ubaspring
