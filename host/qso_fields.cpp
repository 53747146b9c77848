#include "host/qso_fields.h"

#include "platform/text.h"

#include "host/portable_call.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ubaspring {
namespace {

using stats::text::trim;

// The fields the mapping reads.
enum Slot : std::size_t {
    kCall,
    kQsoDate,
    kTimeOn,
    kBand,
    kFreq,
    kMode,
    kSubmode,
    kRstSent,
    kRstReceived,
    kStxString,
    kStx,
    kSrxString,
    kSrx,
    kStationCallsign,
    kOperator,
    kSlotCount
};

constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
    "CALL",    "QSO_DATE",         "TIME_ON",  "BAND",       "FREQ", "MODE",
    "SUBMODE", "RST_SENT",         "RST_RCVD", "STX_STRING", "STX",  "SRX_STRING",
    "SRX",     "STATION_CALLSIGN", "OPERATOR"};

// The slots of the names of each length, for a quick first choice.
constexpr std::size_t kLongestName = 16;

constexpr auto kSlotsByLength = [] {
    std::array<std::array<std::size_t, kSlotCount + 1>, kLongestName + 1> byLength{};
    for (auto& list : byLength) {
        list.fill(kSlotCount);
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        auto& list = byLength[kSlotNames[slot].size()];
        std::size_t i = 0;
        while (list[i] != kSlotCount) {
            ++i;
        }
        list[i] = slot;
    }
    return byLength;
}();

// The value of each field the mapping reads, picked in one pass over the record: the first field
// of that name in any letter case, as AdifRecord::find gives it. Loggers pad values with blanks
// ("<CALL:5>W7YG "); every value is used without them.
class RecordFields {
  public:
    explicit RecordFields(const AdifRecord& record) {
        unsigned seen = 0;
        for (const AdifField& field : record.fields) {
            if (field.name.size() > kLongestName) {
                continue;
            }
            for (const std::size_t slot : kSlotsByLength[field.name.size()]) {
                if (slot == kSlotCount) {
                    break;
                }
                const unsigned bit = 1u << slot;
                if ((seen & bit) == 0 &&
                    stats::text::toUpper(field.name[0]) == kSlotNames[slot][0] &&
                    stats::text::equalIgnoringCase(field.name, kSlotNames[slot])) {
                    values_[slot] = trim(field.value);
                    seen |= bit;
                    break;
                }
            }
        }
    }

    std::string_view operator[](Slot slot) const { return values_[slot]; }

    // The first of the two that is not empty.
    std::string_view firstPresent(Slot first, Slot second, std::string_view fallback) const {
        return !values_[first].empty()    ? values_[first]
               : !values_[second].empty() ? values_[second]
                                          : fallback;
    }

  private:
    std::array<std::string_view, kSlotCount> values_{};
};

int digitsValue(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

struct Band {
    unsigned lowKhz;
    unsigned highKhz;
    std::string_view name;
};

constexpr std::array<Band, 16> kBands = {{{1800, 2000, "160m"},
                                          {3500, 4000, "80m"},
                                          {5060, 5450, "60m"},
                                          {7000, 7300, "40m"},
                                          {10100, 10150, "30m"},
                                          {14000, 14350, "20m"},
                                          {18068, 18168, "17m"},
                                          {21000, 21450, "15m"},
                                          {24890, 24990, "12m"},
                                          {28000, 29700, "10m"},
                                          {50000, 54000, "6m"},
                                          {70000, 71000, "4m"},
                                          {144000, 148000, "2m"},
                                          {222000, 225000, "1.25m"},
                                          {420000, 450000, "70cm"},
                                          {1240000, 1300000, "23cm"}}};

std::optional<COleDateTime> qsoTime(std::string_view date, std::string_view timeOn,
                                    std::vector<std::string>& problems) {
    if (date.empty()) {
        return std::nullopt;
    }
    const bool shapeOk = date.size() == 8 && stats::text::allDigits(date) &&
                         (timeOn.size() == 4 || timeOn.size() == 6) &&
                         stats::text::allDigits(timeOn);
    std::optional<COleDateTime> time;
    if (shapeOk) {
        time = validDateTime(digitsValue(date.substr(0, 4)), digitsValue(date.substr(4, 2)),
                             digitsValue(date.substr(6, 2)), digitsValue(timeOn.substr(0, 2)),
                             digitsValue(timeOn.substr(2, 2)),
                             timeOn.size() == 6 ? digitsValue(timeOn.substr(4, 2)) : 0);
    }
    if (!time) {
        problems.push_back("QSO_DATE " + std::string(date) + " TIME_ON " + std::string(timeOn) +
                           " is not a date and time that exists; passed as an invalid date");
        return COleDateTime{0.0, stats::kDateTimeInvalid};
    }
    return time;
}

// The plug-in takes the frequency as whole Hz in 32 bits.
constexpr double kMostHz = 4294967295.0;

// FREQ is in MHz. None when it is absent or cannot be used; the reason goes to problems.
std::optional<unsigned> frequencyHz(std::string_view megahertz,
                                    std::vector<std::string>& problems) {
    if (megahertz.empty()) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(megahertz.data(), megahertz.data() + megahertz.size(), value);
    const double hz = std::round(value * 1e6);
    if (error != std::errc() || end != megahertz.data() + megahertz.size() || !(hz >= 0.0)) {
        problems.push_back("FREQ " + std::string(megahertz) + " is not a frequency in MHz");
        return std::nullopt;
    }
    if (hz > kMostHz) {
        problems.push_back("FREQ " + std::string(megahertz) +
                           " MHz is above 4294.967295 MHz, the most the plug-in's frequency "
                           "in Hz can hold");
        return std::nullopt;
    }
    return static_cast<unsigned>(hz);
}

bool isReportShape(std::string_view word) {
    if (word.size() < 2 || word.size() > 3 || word[0] < '1' || word[0] > '5') {
        return false;
    }
    for (char c : word.substr(1)) {
        if (!(c >= '1' && c <= '9') && c != 'N' && c != 'n') {
            return false;
        }
    }
    return true;
}

// A record's band: BAND in lower case, else the band of its FREQ.
std::string bandOf(const RecordFields& fields, std::optional<unsigned> hz) {
    const std::string_view band = fields[kBand];
    return !band.empty() ? stats::text::lowerCase(band) : hz ? bandOfFrequency(*hz) : "";
}

} // namespace

std::optional<COleDateTime> validDateTime(int year, int month, int day, int hour, int minute,
                                          int second) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0);
    if (day > days) {
        return std::nullopt;
    }
    return COleDateTime{stats::oleDayCount(year, month, day, hour, minute, second),
                        stats::kDateTimeValid};
}

std::string contestMode(std::string_view mode, std::string_view submode) {
    const std::string upper = normalCall(mode);
    const std::string upperSubmode = normalCall(submode);
    if (upper == "SSB" || upper == "USB" || upper == "LSB") {
        return "SSB";
    }
    if (upper == "CW" || upper == "FM") {
        return upper;
    }
    if (upper.empty() && (upperSubmode == "USB" || upperSubmode == "LSB")) {
        return "SSB";
    }
    return std::string(trim(mode));
}

std::string bandOfFrequency(std::uint64_t frequencyHz) {
    const std::uint64_t khz = frequencyHz / 1000;
    for (const Band& band : kBands) {
        if (khz >= band.lowKhz && khz <= band.highKhz) {
            return std::string(band.name);
        }
    }
    return {};
}

std::optional<unsigned> bandLowerEdgeHz(std::string_view band) {
    for (const Band& known : kBands) {
        if (stats::text::equalIgnoringCase(known.name, trim(band))) {
            return known.lowKhz * 1000u;
        }
    }
    return std::nullopt;
}

ReportAndExchange splitExchange(std::string_view text, std::string_view serial,
                                std::string_view report) {
    text = trim(text);
    serial = trim(serial);
    ReportAndExchange result{{}, std::string(text)};
    const std::size_t blank = text.find_first_of(" \t");
    if (blank != std::string_view::npos) {
        const std::string_view first = text.substr(0, blank);
        const std::string_view rest = trim(text.substr(blank + 1));
        // "12 LGE" is a serial and a section, "59 12" and "599 012 LGE" begin with a report.
        if (isReportShape(first) &&
            (first == trim(report) || stats::text::isDigit(rest.front()) || !serial.empty())) {
            result = {std::string(first), std::string(rest)};
        }
    }
    if (result.exchange.empty()) {
        result.exchange = serial;
    } else if (!serial.empty() && !stats::text::isDigit(result.exchange.front())) {
        // A serial number in its own field and the section in the text: "12" and "LGE".
        result.exchange = std::string(serial) + " " + result.exchange;
    }
    return result;
}

QsoFields qsoFromRecord(const AdifRecord& record, std::string_view fallbackOwnCall,
                        const PrefixLookup& prefixOf) {
    const RecordFields fields(record);
    QsoFields qso;
    qso.ownCall = fields.firstPresent(kStationCallsign, kOperator, trim(fallbackOwnCall));
    qso.call = fields[kCall];
    qso.time = qsoTime(fields[kQsoDate], fields[kTimeOn], qso.problems);
    qso.mode = contestMode(fields[kMode], fields[kSubmode]);

    const std::string_view rstSent = fields[kRstSent];
    const std::string_view rstReceived = fields[kRstReceived];
    const ReportAndExchange sent = splitExchange(fields[kStxString], fields[kStx], rstSent);
    const ReportAndExchange received = splitExchange(fields[kSrxString], fields[kSrx], rstReceived);
    qso.rstSent = rstSent.empty() ? sent.report : std::string(rstSent);
    qso.rstReceived = rstReceived.empty() ? received.report : std::string(rstReceived);
    qso.exchangeSent = sent.exchange;
    qso.exchangeReceived = received.exchange;
    qso.prefix = qso.call.empty() ? std::string() : prefixOf(qso.call);

    const std::optional<unsigned> hz = frequencyHz(fields[kFreq], qso.problems);
    qso.band = bandOf(fields, hz);
    if (hz) {
        qso.frequencyHz = *hz;
    } else if (const std::optional<unsigned> edge = bandLowerEdgeHz(qso.band)) {
        qso.frequencyHz = *edge;
        qso.frequencyFromBand = true;
    }
    return qso;
}

QsoKind qsoKindOf(const QsoFields& qso) {
    return {qso.band, qso.mode, !qso.exchangeSent.empty() && !qso.exchangeReceived.empty()};
}

QsoKind qsoKindOfRecord(const AdifRecord& record) {
    const RecordFields fields(record);
    std::optional<unsigned> hz;
    if (fields[kBand].empty()) {
        std::vector<std::string> ignored;
        hz = frequencyHz(fields[kFreq], ignored);
    }
    const auto given = [&fields](Slot text, Slot serial, Slot report) {
        return !splitExchange(fields[text], fields[serial], fields[report]).exchange.empty();
    };
    return {bandOf(fields, hz), contestMode(fields[kMode], fields[kSubmode]),
            given(kStxString, kStx, kRstSent) && given(kSrxString, kSrx, kRstReceived)};
}

} // namespace ubaspring
