#include "host/qso_fields.h"

#include "facts/text.h"

#include <algorithm>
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

// The slots whose names have a given length and first letter, for a quick first choice: at most
// two names share both (STX and SRX, RST_SENT and RST_RCVD, ...); kSlotCount fills the rest.
constexpr std::size_t kLongestName = 16;
using Candidates = std::array<std::size_t, 2>;

constexpr auto kSlotsByLengthAndLetter = [] {
    std::array<std::array<Candidates, 26>, kLongestName + 1> table{};
    for (auto& byLetter : table) {
        for (Candidates& candidates : byLetter) {
            candidates.fill(kSlotCount);
        }
    }
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        const std::string_view name = kSlotNames[slot];
        Candidates& candidates = table[name.size()][static_cast<std::size_t>(name[0] - 'A')];
        if (candidates[1] != kSlotCount) {
            throw "three slot names of the same length and first letter"; // stops the build
        }
        candidates[candidates[0] == kSlotCount ? 0 : 1] = slot;
    }
    return table;
}();

// Whether a field's name is that of a slot of the same length and first letter, in any letter
// case. Loggers write the names in upper case: a plain comparison settles most.
bool isSlotName(std::string_view name, std::string_view slotName) {
    return name == slotName || stats::text::equalIgnoringCase(name, slotName);
}

// The value of each field the mapping reads, picked in one pass over the record: the first field
// of that name in any letter case, as AdifRecord::find gives it. Loggers pad values with blanks
// ("<CALL:5>W7YG "); every value is used without them.
class RecordFields {
  public:
    explicit RecordFields(const AdifRecord& record) {
        unsigned seen = 0;
        for (const AdifField& field : record.fields) {
            const std::string_view name = field.name;
            if (name.empty() || name.size() > kLongestName || !stats::text::isLetter(name[0])) {
                continue;
            }
            const auto letter = static_cast<std::size_t>(stats::text::toUpper(name[0]) - 'A');
            for (const std::size_t slot : kSlotsByLengthAndLetter[name.size()][letter]) {
                const unsigned bit = 1u << slot;
                if (slot != kSlotCount && (seen & bit) == 0 && isSlotName(name, kSlotNames[slot])) {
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

// The value of text that holds decimal digits only.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
    }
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
    // Without TIME_ON the day is still known: the QSO keeps its date, at 0000.
    if (timeOn.empty() && date.size() == 8 && stats::text::allDigits(date)) {
        if (const std::optional<COleDateTime> day =
                validDateTime(digitsValue(date.substr(0, 4)), digitsValue(date.substr(4, 2)),
                              digitsValue(date.substr(6, 2)), 0, 0, 0)) {
            problems.push_back("QSO_DATE " + std::string(date) +
                               " has no TIME_ON; passed with the time 0000");
            return day;
        }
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

// FREQ as loggers write it, up to nine digits and a point with one to six after it ("3.642666"),
// read as whole Hz without floating point; none for any other form. Reading it as a double and
// rounding its millionfold gives the very same number for these (below 10^15 the double's error
// stays far under half a Hz), at several times the cost, paid for every record.
std::optional<std::uint64_t> plainMegahertzInHz(std::string_view text) {
    std::uint64_t hz = 0;
    std::size_t at = 0;
    while (at < text.size() && at < 9 && stats::text::isDigit(text[at])) {
        hz = hz * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    }
    if (at == 0) {
        return std::nullopt;
    }
    int decimals = 0;
    if (at < text.size()) {
        if (text[at++] != '.') {
            return std::nullopt;
        }
        for (; at < text.size() && decimals < 6 && stats::text::isDigit(text[at]); ++decimals) {
            hz = hz * 10 + static_cast<std::uint64_t>(text[at++] - '0');
        }
        if (decimals == 0 || at != text.size()) {
            return std::nullopt;
        }
    }
    for (; decimals < 6; ++decimals) {
        hz *= 10;
    }
    return hz;
}

// The Hz of a text in MHz, rounded to the whole Hz; none when the text is not a number.
std::optional<double> megahertzInHz(std::string_view text) {
    if (const std::optional<std::uint64_t> plain = plainMegahertzInHz(text)) {
        return static_cast<double>(*plain);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return std::round(value * 1e6);
}

// FREQ is in MHz. None when it is absent or cannot be used; the reason goes to problems.
std::optional<unsigned> frequencyHz(std::string_view megahertz,
                                    std::vector<std::string>& problems) {
    if (megahertz.empty()) {
        return std::nullopt;
    }
    const std::optional<double> hz = megahertzInHz(megahertz);
    if (!hz || !(*hz >= 0.0)) {
        problems.push_back("FREQ " + std::string(megahertz) + " is not a frequency in MHz");
        return std::nullopt;
    }
    if (*hz > kMostHz) {
        problems.push_back("FREQ " + std::string(megahertz) +
                           " MHz is above 4294.967295 MHz, the most the plug-in's frequency "
                           "in Hz can hold");
        return std::nullopt;
    }
    return static_cast<unsigned>(*hz);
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

// The name of the amateur band that holds a frequency, or empty.
std::string_view bandNameOf(std::uint64_t frequencyHz) {
    const std::uint64_t khz = frequencyHz / 1000;
    for (const Band& band : kBands) {
        if (khz >= band.lowKhz && khz <= band.highKhz) {
            return band.name;
        }
    }
    return {};
}

// A record's band into band: BAND in lower case, else the band of its FREQ.
void readBand(const RecordFields& fields, std::optional<unsigned> hz, std::string& band) {
    const std::string_view given = fields[kBand];
    if (given.empty()) {
        band.assign(hz ? bandNameOf(*hz) : std::string_view());
        return;
    }
    band.assign(given);
    for (char& c : band) {
        c = stats::text::toLower(c);
    }
}

// contestMode without a copy: a name of the plug-in's, or the trimmed mode.
std::string_view contestModeOf(std::string_view mode, std::string_view submode) {
    using stats::text::equalIgnoringCase;
    mode = trim(mode);
    if (equalIgnoringCase(mode, "SSB") || equalIgnoringCase(mode, "USB") ||
        equalIgnoringCase(mode, "LSB")) {
        return "SSB";
    }
    if (equalIgnoringCase(mode, "CW")) {
        return "CW";
    }
    if (equalIgnoringCase(mode, "FM")) {
        return "FM";
    }
    submode = trim(submode);
    if (mode.empty() && (equalIgnoringCase(submode, "USB") || equalIgnoringCase(submode, "LSB"))) {
        return "SSB";
    }
    return mode;
}

// An exchange as loggers write it, split into views of its fields: the report that some put in
// front ("599 012 LGE"), and the exchange without it, which is lead and rest joined by a blank, or
// rest alone when lead is empty.
struct ExchangeParts {
    std::string_view report;
    std::string_view lead;
    std::string_view rest;

    void exchangeInto(std::string& exchange) const {
        exchange.assign(lead);
        if (!lead.empty()) {
            exchange += ' ';
        }
        exchange += rest;
    }
};

// text is the exchange field; serial a separate serial number field (ADIF STX or SRX, which
// some loggers fill beside a text holding only the section); report the report field, which
// also tells that the text's first word is the report when they are equal.
ExchangeParts exchangeParts(std::string_view text, std::string_view serial,
                            std::string_view report) {
    text = trim(text);
    serial = trim(serial);
    ExchangeParts parts{{}, {}, text};
    const std::size_t blank = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }) -
        text.begin());
    if (blank < text.size()) {
        const std::string_view first = text.substr(0, blank);
        const std::string_view rest = trim(text.substr(blank + 1));
        // "12 LGE" is a serial and a section, "59 12" and "599 012 LGE" begin with a report.
        if (isReportShape(first) &&
            (first == trim(report) || stats::text::isDigit(rest.front()) || !serial.empty())) {
            parts = {first, {}, rest};
        }
    }
    if (parts.rest.empty()) {
        parts.rest = serial;
    } else if (!serial.empty() && !stats::text::isDigit(parts.rest.front())) {
        // A serial number in its own field and the section in the text: "12" and "LGE".
        parts.lead = serial;
    }
    return parts;
}

} // namespace

void assignUpperCase(std::string& target, std::string_view text) {
    target.assign(text);
    for (char& c : target) {
        c = stats::text::toUpper(c);
    }
}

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
    return std::string(contestModeOf(mode, submode));
}

std::string bandOfFrequency(std::uint64_t frequencyHz) {
    return std::string(bandNameOf(frequencyHz));
}

std::optional<unsigned> bandLowerEdgeHz(std::string_view band) {
    for (const Band& known : kBands) {
        if (stats::text::equalIgnoringCase(known.name, trim(band))) {
            return known.lowKhz * 1000u;
        }
    }
    return std::nullopt;
}

void mapRecord(const AdifRecord& record, std::string_view fallbackOwnCall,
               const PrefixLookup& prefixOf, QsoFields& qso) {
    const RecordFields fields(record);
    qso.problems.clear();
    // Logging programs keep calls in capitals; the plug-in compares them exactly.
    assignUpperCase(qso.ownCall,
                    fields.firstPresent(kStationCallsign, kOperator, trim(fallbackOwnCall)));
    assignUpperCase(qso.call, fields[kCall]);
    qso.time = qsoTime(fields[kQsoDate], fields[kTimeOn], qso.problems);
    qso.mode.assign(contestModeOf(fields[kMode], fields[kSubmode]));

    const std::string_view rstSent = fields[kRstSent];
    const std::string_view rstReceived = fields[kRstReceived];
    const ExchangeParts sent = exchangeParts(fields[kStxString], fields[kStx], rstSent);
    const ExchangeParts received = exchangeParts(fields[kSrxString], fields[kSrx], rstReceived);
    qso.rstSent.assign(rstSent.empty() ? sent.report : rstSent);
    qso.rstReceived.assign(rstReceived.empty() ? received.report : rstReceived);
    sent.exchangeInto(qso.exchangeSent);
    received.exchangeInto(qso.exchangeReceived);
    if (qso.call.empty()) {
        qso.prefix.clear();
    } else {
        qso.prefix = prefixOf(qso.call);
    }

    const std::optional<unsigned> hz = frequencyHz(fields[kFreq], qso.problems);
    readBand(fields, hz, qso.band);
    qso.frequencyHz = 0;
    qso.frequencyFromBand = false;
    if (hz) {
        qso.frequencyHz = *hz;
    } else if (const std::optional<unsigned> edge = bandLowerEdgeHz(qso.band)) {
        qso.frequencyHz = *edge;
        qso.frequencyFromBand = true;
    }
}

QsoFields qsoFromRecord(const AdifRecord& record, std::string_view fallbackOwnCall,
                        const PrefixLookup& prefixOf) {
    QsoFields qso;
    mapRecord(record, fallbackOwnCall, prefixOf, qso);
    return qso;
}

} // namespace ubaspring
