// The quick pass reads of a record only what decides whether it counts; it must decide as the
// full mapping does, whichever fields the record uses.
#include "host/qso_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ubaspring {
namespace {

// One case of the table: the name titles the test and its printed form, and the fields are the
// record's fields in the order given.
struct KindCase {
    const char* name;
    std::vector<AdifField> fields;
};

// Lets gtest show a failing case by its name instead of as raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class QsoKindOfRecord : public ::testing::TestWithParam<KindCase> {};

TEST_P(QsoKindOfRecord, DecidesAsTheFullMapping) {
    // The quick pass and the full mapping read this same record, so any difference comes from how
    // each reads it.
    const AdifRecord record{0, GetParam().fields};
    const QsoKind quick = qsoKindOfRecord(record);
    // The lambda returns "ON" for any text it is given, so the full mapping's outcome here depends
    // only on the record's own fields.
    const QsoKind full =
        qsoKindOf(qsoFromRecord(record, "DL2HBX", [](std::string_view) { return "ON"; }));
    // Only band, mode and whether both exchanges were given are compared, as these are what the
    // quick pass decides on.
    EXPECT_EQ(quick.band, full.band);
    EXPECT_EQ(quick.mode, full.mode);
    EXPECT_EQ(quick.exchangesGiven, full.exchangesGiven);
}

// The cases cover band taken from the frequency, a frequency with a comma, SUBMODE behind an empty
// MODE, lowercase and padded names, exchanges that hold only a report or blanks, repeated names,
// and no fields at all. The last argument names each test after its case, so case names must stay
// unique and usable as test names.
INSTANTIATE_TEST_SUITE_P(
    Records, QsoKindOfRecord,
    ::testing::Values(
        KindCase{"Complete",
                 {{"BAND", "80M"}, {"MODE", "CW"}, {"STX_STRING", "001"}, {"SRX_STRING", "2 LGE"}}},
        KindCase{"BandFromFrequency",
                 {{"FREQ", "144.050"}, {"MODE", "ssb"}, {"STX", "1"}, {"SRX", "2"}}},
        KindCase{"NoBandAndABadFrequency",
                 {{"FREQ", "3,5"}, {"MODE", "CW"}, {"STX", "1"}, {"SRX", "2"}}},
        KindCase{"SubmodeAndPaddedNames",
                 {{"band", " 6m "}, {"MODE", ""}, {"SUBMODE", "USB"}, {"stx", "7"}, {"Srx", "8"}}},
        KindCase{"ReportOnlyInTheExchangeText",
                 {{"BAND", "80m"}, {"MODE", "CW"}, {"STX_STRING", "599"}, {"SRX_STRING", "599 "}}},
        KindCase{"ReceivedExchangeMissing",
                 {{"BAND", "2m"}, {"MODE", "FM"}, {"STX_STRING", "001"}, {"SRX_STRING", "  "}}},
        KindCase{"FirstFieldOfANameCounts",
                 {{"BAND", "40m"}, {"BAND", "80m"}, {"MODE", "CW"}, {"MODE", "SSB"}}},
        KindCase{"Empty", {}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace ubaspring
