// The plug-in's result text read back into its figures.
#include "host/file_bytes.h"
#include "host/report/result_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ubaspring::report {
namespace {

// A file that cannot be read becomes an empty string, which readResultTable refuses (see the empty
// text below), so the test's ASSERT on has_value stops it instead of comparing figures.
std::string golden(const std::string& name) {
    return readFileBytes(std::string(UBASPRING_GOLDEN_DIR) + "/" + name).bytes.value_or("");
}

void expectRow(const ResultRow& row, const char* label, int qsos, int points, int multipliers) {
    EXPECT_EQ(row.label, label);
    EXPECT_EQ(row.qsos, qsos);
    EXPECT_EQ(row.points, points);
    EXPECT_EQ(row.multipliers, multipliers);
}

TEST(ResultTable, ForeignStationResult) {
    const auto table = readResultTable(golden("dl2hbx-result.txt"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->title, "UBA Spring Contest");
    EXPECT_EQ(table->headings, (std::vector<std::string>{"QSOs", "Points", "UBA Section"}));
    ASSERT_EQ(table->bands.size(), 1u);
    expectRow(table->bands[0], "80m", 26, 78, 19);
    expectRow(table->total, "Total", 26, 78, 19);
    EXPECT_EQ(table->score.points, 78);
    EXPECT_EQ(table->score.multipliers, 19);
    // The score is points times multipliers: 78 * 19 = 1482.
    EXPECT_EQ(table->score.score, 1482);
    EXPECT_TRUE(table->credit.starts_with("UBA Spring Contest scoring plug-in")) << table->credit;
}

TEST(ResultTable, BelgianStationResultKeepsTheBandOrder) {
    const auto table = readResultTable(golden("on4bjr-result.txt"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->headings.back(), "DXCC");
    ASSERT_EQ(table->bands.size(), 2u);
    expectRow(table->bands[0], "80m", 18, 54, 11);
    // Bands stay in the order the text lists them, so 2m follows 80m here.
    expectRow(table->bands[1], "2m", 2, 6, 1);
    // The total adds the band rows: 18 + 2 = 20 QSOs, 54 + 6 = 60 points, 11 + 1 = 12 multipliers,
    // and 60 * 12 = 720.
    expectRow(table->total, "Total", 20, 60, 12);
    EXPECT_EQ(table->score.score, 720);
}

TEST(ResultTable, EmptyLogHasOnlyTheTotalRow) {
    const auto table =
        readResultTable("\t    UBA Spring Contest \r\n\tQSOs\tPoints\tUBA Section\r\n"
                        "Total\t 0\t 0\t    0\r\n\r\nScore: 0*0 = 0\r\n\r\nCredit");
    ASSERT_TRUE(table.has_value());
    EXPECT_TRUE(table->bands.empty());
    expectRow(table->total, "Total", 0, 0, 0);
    EXPECT_EQ(table->credit, "Credit");
}

TEST(ResultTable, TextsOfAnotherShapeAreNotRead) {
    const std::string head = "\tT\r\n\tQSOs\tPoints\tX\r\n";
    for (const std::string& text : {
             // The remaining texts show a count that is not a number and a score line without its
             // result; 99999999999 is more than a 32-bit int holds.
             std::string(),
             head + "80m\t 1\t 3\t 1\r\n\r\nScore: 3*1 = 3\r\n",                  // no total row
             head + "80m\t 1\t 3\r\nTotal\t 1\t 3\t 1\r\n\r\nScore: 3*1 = 3\r\n", // a short row
             head + "80m\t one\t 3\t 1\r\nTotal\t 1\t 3\t 1\r\n\r\nScore: 3*1 = 3\r\n",
             head + "Total\t 1\t 3\t 1\r\n\r\n", // no score line
             head + "Total\t 1\t 3\t 1\r\n\r\nScore: 3*1\r\n",
             head + "Total\t 1\t 3\t 1\r\n\r\nScore: 3*1 = 99999999999\r\n", // out of range
         }) {
        // Streaming the text names the case that was read by mistake.
        EXPECT_FALSE(readResultTable(text).has_value()) << text;
    }
}

} // namespace
} // namespace ubaspring::report
