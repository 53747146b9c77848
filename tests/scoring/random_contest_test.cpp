// Long random contests through the exports, against a plain model of the contest's rules written
// here, in both editions (classic, and the published rules of 2024, chosen at the contest start
// and changed in the setup dialog now and then): a vector of records searched from the oldest to
// the newest at every question, the score counted afresh at every result. Every return value,
// result text, call-check buffer, err.txt, the settings the exports write and the Cabrillo file's
// QSO lines must agree with it.
#include "facts/section_table.h"
#include "platform/date_time.h"
#include "tests/support/contest_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace stats::test {
namespace {

// ---- The model ------------------------------------------------------------------------------

bool isBlank(char c) {
    // Covers the space and every control character from tab to carriage return (tab, line feed,
    // vertical tab, form feed, carriage return), so the model's trimming does not depend on the
    // locale the way std::isspace could.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Strips blanks from both ends; the start < end guard lets an all-blank text come out empty
// instead of letting the second loop pass the first.
std::string trimmed(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isBlank(text[start])) {
        ++start;
    }
    while (end > start && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(start, end - start);
}

// One or two characters get leading zeros up to three.
std::string paddedSerial(const std::string& serial) {
    // "7" becomes "007" and "42" becomes "042". An empty serial stays empty, so a missing number
    // is not turned into "000", and "1234" is returned as it is.
    if (!serial.empty() && serial.size() < 3) {
        return std::string(3 - serial.size(), '0') + serial;
    }
    return serial;
}

// A Belgian exchange: the trailing letters are the section, what stands before them the serial.
struct BelgianExchange {
    // The padded serial, one blank only when both parts are present, then the section in the
    // letter case it was typed.
    std::string normalised;
    std::string section; // upper case, as looked up
};

// Worked example: " 12 ACC " trims to "12 ACC", the split stops after "12 ", the serial becomes
// "012", and the result is normalised "012 ACC" with section "ACC". "12rk" gives "012 rk" and
// "RK"; "ARA" gives "ARA" with an empty serial; "7" gives "007" with no section.
BelgianExchange belgianExchange(const std::string& received) {
    const std::string text = trimmed(received);
    std::size_t split = text.size();
    // The < 0x80 test keeps any byte outside ASCII out of the section, whatever std::isalpha says
    // about it in the current locale.
    while (split > 0 && std::isalpha(static_cast<unsigned char>(text[split - 1])) != 0 &&
           static_cast<unsigned char>(text[split - 1]) < 0x80) {
        --split;
    }
    const std::string serial = paddedSerial(trimmed(text.substr(0, split)));
    const std::string section = text.substr(split);
    BelgianExchange result;
    result.normalised = serial + (!serial.empty() && !section.empty() ? " " : "") + section;
    for (char c : section) {
        result.section += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

// An exact, case-sensitive match against each entry of SectionTable, so callers pass the
// upper-case section.
bool acceptableSection(const std::string& text) {
    return std::find(SectionTable.begin(), SectionTable.end(), text) != SectionTable.end();
}

// Under the published rules the group UBA is a section only from a national station.
bool publishedSection(const std::string& section, const std::string& call) {
    // Every section but UBA passes. UBA passes only from these four calls, compared exactly, so
    // "on4dig" in lower case is not a national station here.
    return section != "UBA" || call == "ON4UB" || call == "ON4UBA" || call == "ON4DIG" ||
           call == "ON4XYL";
}

// Two times are equal when their status is the same. Only at status 0 is the stored value compared
// as well, so any two times with the same non-zero status are equal whatever they hold.
bool sameTime(const COleDateTime& a, const COleDateTime& b) {
    return a.m_status == b.m_status && (a.m_status != 0 || a.m_dt == b.m_dt);
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The text is cut at 511 characters by snprintf; the formats used here stay well below that.
template <typename... Values> std::string formatted(const char* format, Values... values) {
    char text[512];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A logged QSO as the model keeps it: the call exactly as given, the prefix with IT9 and IG9
// folded to I, the received exchange normalised, the sent exchange with the own section appended
// for a Belgian station, the section only when it is acceptable, and the duplicate flag.
struct Record {
    std::string call, prefix, band, mode, exchangeReceived, exchangeSent, section;
    std::int32_t frequencyKhz;
    COleDateTime time{};
    bool dupe;
};

// Mirrors the exports with plain rules and no indexes: every question scans log_ from the oldest
// record, and result() counts from scratch. mode_ and cwMode_ survive reset(); log_, bands_ and
// errors_ do not.
class Model {
  public:
    void reset(bool belgianOwn, const std::string& ownSection, bool cabrillo,
               const std::string& ownCall, bool published) {
        log_.clear();
        bands_.clear();
        published_ = published;
        belgian_ = belgianOwn;
        ownSection_ = ownSection;
        cabrillo_ = cabrillo;
        ownCall_ = ownCall;
        // The header step takes the contest's mode from the mode stored last.
        cwMode_ = cabrillo ? mode_ == "CW" : cwMode_;
        errors_ = "UBA Spring TEST UBN file \r\n";
    }

    // Returns 0 and writes one err.txt line for the first rejected field, checked in the order
    // band, mode, exchanges. Otherwise it returns 1 and keeps the QSO, even when it writes
    // section, foreign or duplicate findings.
    int add(const Qso& q) {
        // A QSO without a time is treated as one with a status-2 time, both in err.txt and in the
        // record.
        const COleDateTime time = q.time.value_or(COleDateTime{0.0, 2});
        // The err.txt line uses the raw fields: the frequency in whole kHz and the exchanges as
        // received, not padded or normalised.
        const std::string fixed = "QSO:  " + std::to_string(q.frequencyHz / 1000) + "  " + q.mode +
                                  "  " + formatQsoTime(time) + "  " + q.ownCall + "  " + q.rstSent +
                                  "  " + q.exchangeSent + "  " + q.call + "  " + q.rstReceived +
                                  "  " + q.exchangeReceived;
        auto finding = [&](const std::string& closing) { errors_ += fixed + closing + "\r\n"; };
        // Bands and modes are compared case-sensitively, so "80M" and "cw" are rejected.
        if (q.band != "80m" && q.band != "6m" && q.band != "2m") {
            finding("   NO CONTEST BAND !!!");
            return 0;
        }
        if (q.mode != "CW" && q.mode != "SSB" && q.mode != "FM") {
            finding("   NO TEST MODE !!!");
            return 0;
        }
        if (q.exchangeReceived.empty() || q.exchangeSent.empty()) {
            finding("   NO RX NUMBER !!!");
            return 0;
        }
        // bands_ keeps the first-seen order of the accepted bands; result() sorts it later.
        if (std::find(bands_.begin(), bands_.end(), q.band) == bands_.end()) {
            bands_.push_back(q.band);
        }
        // Only an accepted QSO changes the mode that the exports write to the "Mode" setting.
        mode_ = q.mode;
        // The frequency is cut to whole kHz: 149,999,999 Hz is stored as 149999.
        Record r{q.call, q.prefix,       q.band, q.mode,
                 "",     q.exchangeSent, "",     static_cast<std::int32_t>(q.frequencyHz / 1000),
                 time,   false};
        if (q.prefix == "IT9" || q.prefix == "IG9") {
            r.prefix = "I";
        }
        if (belgian_) {
            // The blank is appended even when the own section is empty, so a sent "12" becomes "12
            // ".
            r.exchangeSent += " " + ownSection_;
        }
        if (q.prefix == "ON") {
            const BelgianExchange exchange = belgianExchange(q.exchangeReceived);
            r.exchangeReceived = exchange.normalised;
            // An unacceptable section leaves the record's section empty, but the QSO is still
            // logged and counts as a QSO.
            if (acceptableSection(exchange.section)) {
                r.section = exchange.section;
            }
            // Under the published rules, UBA from a station that is not national keeps "UBA" as
            // its section but gets a finding here. result() then leaves it out as a multiplier.
            if (!acceptableSection(exchange.section) ||
                (published_ && !publishedSection(exchange.section, q.call))) {
                finding("  " + exchange.section + "  UBA section is not acceptable !!!");
            }
        } else {
            // A foreign serial is padded but not trimmed, unlike the Belgian exchange.
            r.exchangeReceived = paddedSerial(q.exchangeReceived);
            // A foreign own station's QSO with another foreign station is kept and written here;
            // result() skips it.
            if (published_ && !belgian_) {
                finding("   NOT A BELGIAN STATION, NO POINTS !!!");
            }
        }
        // Calls are compared exactly, so "ON4AAA", "on4aaa" and "ON4AAA " never duplicate each
        // other. There is no break, so each earlier match writes its own DUPE line: a third copy
        // of a QSO writes two.
        for (const Record& earlier : log_) {
            if (earlier.call == r.call && earlier.band == r.band && earlier.mode == r.mode) {
                finding("   DUPE !!!");
                r.dupe = true;
            }
        }
        log_.push_back(r);
        return 1;
    }

    // The band is not checked before the search, and a QSO that was never logged still returns 1;
    // only an invalid mode or an empty exchange returns 0.
    int remove(const Qso& q) {
        if (q.mode != "CW" && q.mode != "SSB" && q.mode != "FM") {
            return 0;
        }
        if (q.exchangeReceived.empty() || q.exchangeSent.empty()) {
            return 0;
        }
        auto same = [&q](const Record& r) {
            return r.call == q.call && r.band == q.band && r.mode == q.mode;
        };
        auto victim = std::find_if(log_.begin(), log_.end(), same);
        if (victim == log_.end()) {
            return 1;
        }
        // The QSO logged at the given time, else the oldest.
        if (q.time && q.time->m_status != 2) {
            const auto atTime = std::find_if(log_.begin(), log_.end(), [&](const Record& r) {
                return same(r) && sameTime(r.time, *q.time);
            });
            victim = atTime != log_.end() ? atTime : victim;
        }
        log_.erase(victim);
        // The oldest QSO left counts, the later ones are duplicates.
        bool first = true;
        // The flags are recomputed after each removal. With A, B and C logged under the same key,
        // removing A makes B count and leaves C a duplicate.
        for (Record& r : log_) {
            if (same(r)) {
                r.dupe = !first;
                first = false;
            }
        }
        return 1;
    }

    // The answer, and whether the buffer is cleared.
    std::pair<int, bool> check(const Station& s) const {
        // Bands that differ even when case is ignored answer 4 and leave the buffer alone. "80m"
        // and "80M" pass, and so does a missing band on either side.
        if (s.band != nullptr && s.secondBand != nullptr &&
            lowerCase(s.band) != lowerCase(s.secondBand)) {
            return {4, false};
        }
        // add() stores only three bands, so a missing band, read as "", never matches a record.
        const std::string band = s.band == nullptr ? "" : s.band;
        for (const Record& r : log_) {
            // Any earlier QSO with the same call and band answers 0, whatever its mode and even if
            // it was a duplicate.
            if (r.call == s.call && r.band == band) {
                return {0, false};
            }
        }
        auto anyOnBand = [&](auto matches) {
            return std::any_of(log_.begin(), log_.end(),
                               [&](const Record& r) { return r.band == band && matches(r); });
        };
        const auto counts = [](const Record& r) { return !r.call.empty() && !r.dupe; };
        // The published rules: what the result would add.
        const auto publishedSectionAnswer = [&]() -> int {
            const std::string section = belgianExchange(s.exchange).section;
            if (section.empty() || !acceptableSection(section) ||
                !publishedSection(section, s.call)) {
                return 1;
            }
            return anyOnBand([&](const Record& r) {
                return counts(r) && r.section == section && publishedSection(r.section, r.call);
            })
                       ? 1
                       : 2;
        };
        if (belgian_ && published_) {
            const std::string prefix = s.prefix == nullptr ? "" : s.prefix;
            if (prefix == "ON") {
                return {publishedSectionAnswer(), false};
            }
            if (prefix.empty()) {
                return {1, false};
            }
            // The asked prefix is folded like the stored one, so asking IT9 after an IG9 QSO
            // answers 1.
            const std::string stored = prefix == "IT9" || prefix == "IG9" ? "I" : prefix;
            return {anyOnBand([&](const Record& r) { return counts(r) && r.prefix == stored; }) ? 1
                                                                                                : 2,
                    false};
        }
        // The classic Belgian check counts every record on the band, duplicates and empty calls
        // included. It does not fold the asked prefix: after an IT9 QSO is stored as I, asking IT9
        // answers 2.
        if (belgian_) {
            if (s.prefix == nullptr || s.prefix[0] == '\0') {
                return {2, false};
            }
            const std::string prefix = s.prefix;
            return {anyOnBand([&](const Record& r) { return r.prefix == prefix; }) ? 1 : 2, false};
        }
        // A foreign own station: a missing prefix answers 1 and keeps the buffer, any prefix but
        // ON answers 4 and clears it.
        if (s.prefix == nullptr) {
            return {1, false};
        }
        if (std::string(s.prefix) != "ON") {
            return {4, true};
        }
        if (published_) {
            return {publishedSectionAnswer(), true};
        }
        // The classic foreign check: no section typed answers 1 when any QSO is on the band, else
        // 2. An unknown section answers 1.
        const std::string section = belgianExchange(s.exchange).section;
        if (section.empty()) {
            return {anyOnBand([](const Record&) { return true; }) ? 1 : 2, true};
        }
        if (!acceptableSection(section)) {
            return {1, true};
        }
        // Worked when a QSO that scores carries it.
        const auto counted = [&](const Record& r) {
            return r.section == section && !r.call.empty() && !r.dupe;
        };
        return {anyOnBand(counted) ? 1 : 2, true};
    }

    // The result text up to its credit line, and the score.
    std::pair<std::string, std::int32_t> result() {
        std::string text =
            published_ ? std::string("\t    UBA Spring Contest, published rules 2024\r\n") +
                             (belgian_ ? "\tQSOs\tPoints\tSection+DXCC\r\n"
                                       : "\tQSOs\tPoints\tUBA Section\r\n")
            : belgian_ ? "\t    UBA Contest Contest \r\n\tQSOs\tPoints\tDXCC\r\n"
                       : "\t    UBA Spring Contest \r\n\tQSOs\tPoints\tUBA Section\r\n";
        // Only the classic rules' Belgian table has one blank before the multipliers.
        const bool narrowRows = belgian_ && !published_;
        // Exchange sort by the text padded with "0" to 20 characters, descending.
        auto key = [](const std::string& band) {
            // "80m" gets seventeen zeros and "6m" eighteen, so at the eighteenth character '8'
            // beats '0', and the descending order is 80m, 6m, 2m.
            return band.size() >= 20 ? band : std::string(20 - band.size(), '0') + band;
        };
        // The swap sort reorders bands_ in place; a band stays in it after all its QSOs are
        // removed, so it still gets a row of zeros.
        for (std::size_t i = 0; i + 1 < bands_.size(); ++i) {
            for (std::size_t j = i + 1; j < bands_.size(); ++j) {
                if (key(bands_[i]) < key(bands_[j])) {
                    std::swap(bands_[i], bands_[j]);
                }
            }
        }
        std::int32_t qsos = 0, points = 0, multipliers = 0;
        for (const std::string& band : bands_) {
            std::int32_t bandQsos = 0;
            std::vector<std::string> seen;
            for (const Record& r : log_) {
                if (r.band != band || r.call.empty() || r.dupe) {
                    continue;
                }
                if (published_ && !belgian_ && r.prefix != "ON") {
                    continue; // a foreign station's QSO with another foreign station
                }
                ++bandQsos;
                std::string value;
                // Classic rules: a Belgian station counts prefixes, including ON and an empty
                // prefix, which is one value of its own; a foreign station counts sections and
                // skips records without one.
                if (!published_) {
                    value = belgian_ ? r.prefix : r.section;
                    if (!belgian_ && value.empty()) {
                        continue;
                    }
                } else if (r.prefix == "ON") {
                    if (r.section.empty() || !publishedSection(r.section, r.call)) {
                        continue;
                    }
                    value = "section " + r.section;
                } else if (belgian_ && !r.prefix.empty()) {
                    value = "country " + r.prefix;
                } else {
                    continue;
                }
                // Multipliers are distinct within a band and summed over the bands, so the same
                // section on two bands counts twice.
                if (std::find(seen.begin(), seen.end(), value) == seen.end()) {
                    seen.push_back(value);
                }
            }
            const auto bandMultipliers = static_cast<std::int32_t>(seen.size());
            text += formatted(narrowRows ? "%s\t %i\t %i\t %i\r\n" : "%s\t %i\t %i\t    %i\r\n",
                              band.c_str(), bandQsos, 3 * bandQsos, bandMultipliers);
            qsos += bandQsos;
            points += 3 * bandQsos;
            multipliers += bandMultipliers;
        }
        text += formatted(narrowRows ? "Total\t %i\t %i\t %i\r\n" : "Total\t %i\t %i\t    %i\r\n",
                          qsos, points, multipliers);
        // Three points per counting QSO times the multipliers: 7 QSOs on one band with 4
        // multipliers give "Score: 21*4 = 84".
        const std::int32_t score = points * multipliers;
        text += formatted("\r\nScore: %i*%i = %i\r\n\r\n", points, multipliers, score);
        return {text, score};
    }

    // The QSO lines of the Cabrillo file, every record in log order.
    std::string cabrilloLines() const {
        // The foreign format has two blanks after the sent exchange. The reports are 599 after a
        // CW contest start, else "59" and a blank, so the columns keep their width.
        const char* format = belgian_
                                 ? (cwMode_ ? "QSO: %5i %2s %s %-13s 599 %-5s %-12s  599 %s\r\n"
                                            : "QSO: %5i %2s %s %-13s 59  %-5s %-12s  59  %s\r\n")
                                 : (cwMode_ ? "QSO: %5i %2s %s %-13s 599 %-5s  %-12s  599 %s\r\n"
                                            : "QSO: %5i %2s %s %-13s 59  %-5s  %-12s  59  %s\r\n");
        // A line break in a text would start another line of the file: it becomes a blank.
        auto oneLine = [](std::string text) {
            std::replace(text.begin(), text.end(), '\r', ' ');
            std::replace(text.begin(), text.end(), '\n', ' ');
            return text;
        };
        std::string lines;
        for (const Record& r : log_) {
            // SSB and FM are both written as PH. c_str() stops at the first zero byte, so a sent
            // "12 L\0GE" appears as "12 L".
            lines += formatted(format, r.frequencyKhz, r.mode == "CW" ? "CW" : "PH",
                               formatQsoTime(r.time).c_str(), ownCall_.c_str(),
                               oneLine(r.exchangeSent).c_str(), oneLine(r.call).c_str(),
                               oneLine(r.exchangeReceived).c_str());
        }
        return lines;
    }

    // Another program stored a mode in the settings.
    void storeMode(const std::string& mode) { mode_ = mode; }
    // The setup dialog confirmed: it reloads the own section and the edition.
    void setup(const std::string& ownSection, bool published) {
        ownSection_ = ownSection;
        published_ = published;
    }

    const std::vector<Record>& log() const { return log_; }
    const std::string& errors() const { return errors_; }
    const std::string& mode() const { return mode_; }
    bool cabrillo() const { return cabrillo_; }

  private:
    std::vector<Record> log_;
    std::vector<std::string> bands_;
    bool belgian_ = false;
    bool published_ = false;
    std::string ownSection_;
    bool cabrillo_ = false;
    bool cwMode_ = false;
    std::string ownCall_;
    std::string mode_; // the settings key "Mode"
    std::string errors_;
};

// ---- The random contests ----------------------------------------------------------------------

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // A counter advanced by a fixed step, then mixed by shifts, xors and multiplications, so a
    // seed always gives the same sequence.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // bound must be above zero; the modulo maps the 64-bit value onto 0 .. bound-1.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    bool percent(std::size_t p) { return below(100) < p; }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

  private:
    std::uint64_t state_;
};

// Calls that repeat often, differ only in letter case, are empty, share their first eight
// characters with a longer one, or hold a line break; national stations, one in lower case.
constexpr std::array<const char*, 20> kCalls = {
    "ON4AAA", "ON4BBB",      "on4aaa",   "OT7CC",     "DL1XX",      "F5AAA", "IT9ZZZ",
    "",       "G4ABC",       "ON4ABCDE", "ON4ABCDEF", "ON4ABCDEFG", "PA0AA", "ON4AAA ",
    "ON5XYZ", "OE2019ABC/P", "ON4\nCR",  "ON4UB",     "ON4XYL",     "on4dig"};
constexpr std::array<const char*, 9> kPrefixes = {"ON",  "ON", "ON", "DL", "IT9",
                                                  "IG9", "I",  "",   "F"};
// The repeats make 80m and 2m twice as likely as 6m.
constexpr std::array<const char*, 5> kBands = {"80m", "80m", "6m", "2m", "2m"};
// "80M" is rejected by add() but equals "80m" in the band comparison of the call check; "" is
// rejected everywhere.
constexpr std::array<const char*, 3> kOtherBands = {"40m", "80M", ""};
constexpr std::array<const char*, 5> kModes = {"CW", "CW", "SSB", "FM", "SSB"};
constexpr std::array<const char*, 3> kOtherModes = {"cw", "RTTY", ""};
// Exchanges with and without blanks, in either letter case, without a serial or section, with
// unknown sections, and with UBA from any call.
constexpr std::array<const char*, 17> kBelgianExchanges = {
    "5LGE", "12 lge", "123 LGE", "1 RK",   "12RK",     "001 XYZ", "7",     "",     " 12 ACC ",
    "ARA",  "3 ACC",  "99 se",   "100TRC", "1234 OBR", "4 UBA",   "17uba", "8 XXX"};
// An empty serial makes add() answer 0 with "NO RX NUMBER"; "0" becomes "000".
constexpr std::array<const char*, 6> kSerials = {"7", "42", "123", "1234", "", "0"};
constexpr std::array<const char*, 7> kTypedExchanges = {"",      "5",     "5 LGE", "12acc",
                                                        "7 XYZ", "3 UBA", "9 XXX"};

class RandomContest : public ContestTest {
  protected:
    // Every dialog is answered with 1 and every message is dropped, so the exports run without an
    // operator.
    void SetUp() override {
        ContestTest::SetUp();
        plugin().SetDialogHandler([](void*, StatsDialog*) { return 1; }, nullptr);
        plugin().SetMessageHandler([](void*, const char*, const char*) {}, nullptr);
    }

    Qso randomQso() {
        Qso q;
        q.call = random_.pick(kCalls);
        q.prefix = random_.pick(kPrefixes);
        q.band = random_.percent(8) ? random_.pick(kOtherBands) : random_.pick(kBands);
        q.mode = random_.percent(6) ? random_.pick(kOtherModes) : random_.pick(kModes);
        // The frequency is below 150 MHz in Hz, and is often unrelated to the band.
        q.frequencyHz = static_cast<unsigned>(random_.below(150'000'000));
        q.rstSent = random_.percent(50) ? "599" : "59";
        q.rstReceived = random_.percent(90) ? q.rstSent : "";
        q.exchangeSent = random_.percent(97) ? std::to_string(1 + random_.below(999)) : "";
        q.exchangeReceived =
            q.prefix == "ON" ? random_.pick(kBelgianExchanges) : random_.pick(kSerials);
        // The time is missing in 4 in 100 QSOs, status 1 in 2, and status 2 in 2. In 4 it repeats
        // the previous QSO's time when that one had one; otherwise it is a valid time minute_
        // minutes after a base day.
        const std::size_t kind = random_.below(100);
        // The clock moves one to three minutes on every QSO, even when the time is not used, so
        // valid times rarely repeat except by the branch below.
        minute_ += 1 + static_cast<double>(random_.below(3));
        if (kind < 4) {
            q.time = std::nullopt;
        } else if (kind < 6) {
            q.time = COleDateTime{minute_, 1};
        } else if (kind < 8) {
            q.time = COleDateTime{0.0, 2};
        } else if (kind < 12 && lastTime_) {
            q.time = lastTime_; // two QSOs logged at the same time
        } else {
            q.time = COleDateTime{42442.25 + minute_ / 1440.0, 0};
        }
        lastTime_ = q.time;
        return q;
    }

    // A deletion: mostly of a logged QSO, at its own time, at a time no QSO has, or without one.
    Qso randomDeletion() {
        if (model_.log().empty() || random_.percent(25)) {
            return randomQso();
        }
        const Record& r = model_.log()[random_.below(model_.log().size())];
        Qso q = randomQso();
        q.call = r.call;
        q.band = r.band;
        q.mode = r.mode;
        // Six in ten use the record's own time; two use a valid time no QSO has, which removes the
        // oldest match; one uses no time; one keeps randomQso's time.
        const std::size_t kind = random_.below(10);
        if (kind < 6) {
            q.time = r.time;
        } else if (kind < 8) {
            q.time = COleDateTime{1.0, 0};
        } else if (kind < 9) {
            q.time = std::nullopt;
        }
        // One in twenty has an empty received exchange, so remove() answers 0.
        q.exchangeReceived = random_.percent(95) ? "1" : "";
        q.exchangeSent = "1";
        return q;
    }

    void checkRandomStation() {
        // Half of the checks ask a logged call, so that the "already worked" answer 0 comes up
        // often.
        const std::string call = !model_.log().empty() && random_.percent(50)
                                     ? model_.log()[random_.below(model_.log().size())].call
                                     : random_.pick(kCalls);
        const char* band = random_.percent(5)    ? nullptr
                           : random_.percent(10) ? random_.pick(kOtherBands)
                                                 : random_.pick(kBands);
        const char* secondBand = band;
        // One in twenty checks has no second band, one has "80M", one has a band drawn on its own,
        // and the rest repeat the first band.
        const std::size_t kind = random_.below(20);
        if (kind == 0) {
            secondBand = nullptr;
        } else if (kind == 1) {
            secondBand = "80M";
        } else if (kind == 2) {
            secondBand = random_.pick(kBands);
        }
        const char* prefix = random_.percent(5) ? nullptr : random_.pick(kPrefixes);
        char buffer[50];
        // The buffer is filled with 'x' so that the test can see what the export wrote.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        Station station{call.c_str(),
                        band,
                        secondBand,
                        prefix,
                        random_.pick(kTypedExchanges),
                        random_.percent(80) ? buffer : nullptr};
        const auto [answer, clears] = model_.check(station);
        ASSERT_EQ(check(station), answer)
            << "call '" << call << "' band " << (band ? band : "(null)") << " / "
            << (secondBand ? secondBand : "(null)") << " prefix " << (prefix ? prefix : "(null)")
            << " exchange '" << station.exchange << "'";
        // The export may clear only the first byte, and only when the model says the buffer is
        // cleared; the second byte must still be 'x'.
        if (station.buffer != nullptr) {
            ASSERT_EQ(buffer[0] == '\0', clears);
            ASSERT_EQ(buffer[1], 'x');
        }
    }

    void compareResult() {
        int done = 0;
        const std::string text = result(&done);
        const auto [expected, score] = model_.result();
        // The text must start with the model's text, and the credit line must follow directly.
        ASSERT_EQ(text.substr(0, expected.size()), expected);
        ASSERT_EQ(text.substr(expected.size()).rfind("UBA Spring Contest scoring plug-in", 0), 0u);
        // The exports must leave the score in "Claimed" and the last accepted mode in "Mode".
        ASSERT_EQ(setting("Claimed"), std::to_string(score));
        ASSERT_EQ(setting("Mode").value_or(""), model_.mode());
        ASSERT_EQ(errorLog(), model_.errors());
        if (model_.cabrillo()) {
            ASSERT_EQ(done, -1);
            const std::string file = readBytes(folder() / (ownCall_ + ".cbr"));
            const std::size_t start = file.find("SOAPBOX: ");
            ASSERT_NE(start, std::string::npos);
            // The QSO lines start after the CRLF that ends the SOAPBOX line; they and the
            // END-OF-LOG line must be the whole rest of the file.
            const std::size_t lines = file.find("\r\n", start) + 2;
            ASSERT_EQ(file.substr(lines), model_.cabrilloLines() + "END-OF-LOG:\r\n");
            ASSERT_NE(file.find("CLAIMED-SCORE: " + std::to_string(score) + "\r\n"),
                      std::string::npos);
        }
    }

    void startContest(bool belgian, bool cabrillo) {
        // The own section reaches the sent exchange; a zero byte in it ends the Cabrillo field.
        const std::array<std::string, 4> sections = {"LGE", "", "ACC", std::string("L\0GE", 4)};
        // A section with a zero byte shows how far the own section reaches into the sent exchange
        // and the Cabrillo field.
        const std::string section = sections[random_.below(sections.size())];
        setSetting("Province", section);
        // The mode stored last decides whether the Cabrillo file's reports are CW reports.
        const std::string mode = random_.percent(50) ? "CW" : "SSB";
        setSetting("Mode", mode);
        model_.storeMode(mode);
        // The edition: the key absent, empty, "2024", or another text that keeps the classic rules.
        const std::array<const char*, 4> rules = {nullptr, "", "2024", "2023"};
        // Only the exact text "2024" selects the published rules; an absent key, an empty text or
        // "2023" keep the classic ones.
        const char* edition = rules[random_.below(rules.size())];
        if (edition != nullptr) {
            setSetting("Rules", edition);
        }
        // A Belgian contest logs as ON4UBA, one of the national calls, and a foreign one as
        // DL1ABC; the call names the Cabrillo file.
        ownCall_ = belgian ? "ON4UBA" : "DL1ABC";
        ASSERT_EQ(reset(belgian ? "ON" : "DL", cabrillo ? 1 : 0, ownCall_.c_str()), 1);
        model_.reset(belgian, section, cabrillo, ownCall_,
                     edition != nullptr && std::string(edition) == "2024");
    }

    // The operator changes the edition in the setup dialog in the middle of the contest.
    void changeEdition() {
        const bool published = random_.percent(50);
        setSetting("Rules", published ? "2024" : "");
        // The setup dialog's confirmation reloads the settings; the model reads the same
        // "Province" back and takes the edition just written.
        plugin().SetupSet0();
        model_.setup(setting("Province").value_or(""), published);
    }

    // steps calls, growing the log for the first half and mostly deleting in the second, so that
    // deletions outnumber the QSOs left.
    void playContest(std::size_t steps) {
        // While growing: 62 in 100 steps add, 13 delete, 22 check, 1 changes the edition, 2
        // compare. Later: 20 add, 60 delete, 17 check, 1 and 2.
        for (std::size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const bool growing = step < steps / 2;
            const std::size_t action = random_.below(100);
            if (action < (growing ? 62U : 20U)) {
                const Qso q = randomQso();
                ASSERT_EQ(add(q), model_.add(q)) << q.call << " " << q.band << " " << q.mode;
            } else if (action < (growing ? 75U : 80U)) {
                const Qso q = randomDeletion();
                ASSERT_EQ(remove(q), model_.remove(q)) << q.call << " " << q.band << " " << q.mode;
            } else if (action < 97) {
                ASSERT_NO_FATAL_FAILURE(checkRandomStation());
            } else if (action < 98) {
                changeEdition();
            } else {
                ASSERT_NO_FATAL_FAILURE(compareResult());
            }
        }
        ASSERT_NO_FATAL_FAILURE(compareResult());
    }

    void play(std::uint64_t seed) {
        // Reseeding makes every seed replay the same four contests. The model is not recreated:
        // its mode carries over, as the stored mode does.
        random_ = Random(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A long contest of each own station, with Cabrillo output, then shorter ones.
        int contest = 0;
        for (const auto& [belgian, cabrillo, steps] :
             {std::tuple{true, true, 5000}, std::tuple{false, true, 5000},
              std::tuple{true, false, 1500}, std::tuple{false, false, 1500}}) {
            SCOPED_TRACE("contest " + std::to_string(++contest));
            ASSERT_NO_FATAL_FAILURE(startContest(belgian, cabrillo));
            ASSERT_NO_FATAL_FAILURE(playContest(static_cast<std::size_t>(steps)));
        }
    }

  private:
    Random random_{0};
    Model model_;
    std::string ownCall_;
    double minute_ = 0;
    std::optional<COleDateTime> lastTime_;
};

class Seeds : public RandomContest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(Seeds, AgreeWithThePlainModel) {
    play(GetParam());
}

// Each seed is an independent test case of four contests, 13,000 steps in all.
INSTANTIATE_TEST_SUITE_P(RandomContests, Seeds, ::testing::Values(2016, 77));

} // namespace
} // namespace stats::test
