/*
 * Reads Cabrillo text line by line and turns QSO lines into QsoFields. CabrilloReader::next
 * advances position_ one line at a time, skips lines that are no "TAG: value", ignores tags until
 * START-OF-LOG and stops for good at END-OF-LOG, handing back each QSO line with its line number
 * and, when given a vector, appending the other tags to it. qsoFromCabrilloLine reads the five
 * fixed words and splits the rest by a CabrilloLayout; it refuses no line, but notes what it
 * cannot read in qso.problems and passes the rest on.
 */
#include "host/cabrillo_reader.h"

#include "facts/text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace ubaspring {
namespace {

using stats::text::trim;

// Splits "TAG: value"; none for a line that is no tag.
std::optional<CabrilloTag> tagOf(std::string_view line) {
    // A colon at the start leaves no name. The name may hold letters, digits, '-' and parentheses
    // and is upper-cased; both parts are trimmed, so "qso:  14000 CW" gives QSO and "14000 CW".
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    const std::string_view name = trim(line.substr(0, colon));
    for (char c : name) {
        if (!stats::text::isLetter(c) && c != '-' && !stats::text::isDigit(c) && c != '(' &&
            c != ')') {
            return std::nullopt;
        }
    }
    return CabrilloTag{stats::text::upperCase(name), trim(line.substr(colon + 1))};
}

// The bands of the Cabrillo designators above 30 MHz that the band table knows.
struct Designator {
    std::string_view word;
    std::string_view band;
};
constexpr std::array<Designator, 6> kDesignators = {{{"50", "6m"},
                                                     {"70", "4m"},
                                                     {"144", "2m"},
                                                     {"222", "1.25m"},
                                                     {"432", "70cm"},
                                                     {"1.2G", "23cm"}}};

void readFrequency(std::string_view word, QsoFields& qso) {
    // Matched ignoring case, so "1.2g" is 23cm too; the frequency becomes the band's lower edge,
    // or 0 when bandLowerEdgeHz gives none, and frequencyFromBand marks it.
    for (const Designator& designator : kDesignators) {
        if (stats::text::equalIgnoringCase(word, designator.word)) {
            qso.band = designator.band;
            qso.frequencyHz = bandLowerEdgeHz(qso.band).value_or(0);
            qso.frequencyFromBand = true;
            return;
        }
    }
    unsigned long long khz = 0;
    // The whole word must parse as an unsigned whole number of kHz: "14025" passes, "14025.5" and
    // "-7" do not.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), khz);
    if (error != std::errc() || end != word.data() + word.size()) {
        qso.problems.push_back("frequency " + std::string(word) +
                               " is neither kHz nor a band designator");
        return;
    }
    // 4294967 kHz is 4294967000 Hz, the last whole kHz under 2^32 Hz; above it the band is still
    // found from the full value, but frequencyHz is not assigned.
    if (khz > 4294967) {
        qso.problems.push_back("frequency " + std::string(word) +
                               " kHz is above 4294967 kHz, the most the plug-in's frequency in "
                               "Hz can hold");
        qso.band = bandOfFrequency(khz * 1000);
        return;
    }
    qso.frequencyHz = static_cast<unsigned>(khz * 1000);
    qso.band = bandOfFrequency(qso.frequencyHz);
}

// Only "PH" is renamed, to SSB; every other mode passes upper-cased.
std::string cabrilloMode(std::string_view word) {
    const std::string upper = stats::text::upperCase(word);
    return upper == "PH" ? "SSB" : upper;
}

void readTime(std::string_view date, std::string_view time, QsoFields& qso) {
    const bool shapeOk = date.size() == 10 && date[4] == '-' && date[7] == '-' &&
                         stats::text::allDigits(date.substr(0, 4)) &&
                         stats::text::allDigits(date.substr(5, 2)) &&
                         stats::text::allDigits(date.substr(8, 2)) && time.size() == 4 &&
                         stats::text::allDigits(time);
    // from_chars results go unchecked because shapeOk already required digits.
    const auto number = [](std::string_view digits) {
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    };
    if (shapeOk) {
        qso.time = validDateTime(number(date.substr(0, 4)), number(date.substr(5, 2)),
                                 number(date.substr(8, 2)), number(time.substr(0, 2)),
                                 number(time.substr(2, 2)), 0);
    }
    // The QSO is still passed on, with its time marked invalid and the problem noted.
    if (!qso.time) {
        qso.problems.push_back("date " + std::string(date) + " " + std::string(time) +
                               " is not a date and time that exists; passed as an invalid date");
        qso.time = COleDateTime{0.0, stats::kDateTimeInvalid};
    }
}

std::string joined(const std::vector<std::string_view>& parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += (text.empty() ? "" : " ") + std::string(part);
    }
    return text;
}

// The first line that starts with one of the markers, before any ADIF tag: its marker, or empty.
std::string_view firstMarker(std::string_view text,
                             std::initializer_list<std::string_view> markers) {
    // Each trimmed line is tested for a marker, ignoring case, before the '<' test, so the search
    // ends with none at the first line holding '<', as ADIF tags do, and a marker further down an
    // ADIF file is not seen.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trim(text.substr(start, end - start));
        for (const std::string_view marker : markers) {
            if (stats::text::startsWithIgnoringCase(line, marker)) {
                return marker;
            }
        }
        if (line.find('<') != std::string_view::npos) {
            return {};
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::optional<std::string_view> CabrilloLog::value(std::string_view name) const {
    for (const CabrilloTag& tag : header) {
        if (tag.name == name) {
            return tag.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string_view> CabrilloLog::values(std::string_view name) const {
    std::vector<std::string_view> found;
    for (const CabrilloTag& tag : header) {
        if (tag.name == name) {
            found.push_back(tag.value);
        }
    }
    return found;
}

bool looksLikeCabrillo(std::string_view text) {
    return firstMarker(text, {"START-OF-LOG:"}) == "START-OF-LOG:";
}

bool looksLikeCabrilloFragment(std::string_view text) {
    // A fragment is text whose first marker line is QSO:, with no START-OF-LOG before it.
    return firstMarker(text, {"START-OF-LOG:", "QSO:"}) == "QSO:";
}

std::optional<CabrilloQsoLine> CabrilloReader::next(std::vector<CabrilloTag>* header) {
    // Every line counts in lineNumber_, tag or not, so the numbers match the text's lines;
    // position_ never passes the end, and once END-OF-LOG is read nothing more is returned.
    while (!ended_ && position_ < text_.size()) {
        const std::size_t end = std::min(text_.find('\n', position_), text_.size());
        const std::string_view line = trim(text_.substr(position_, end - position_));
        position_ = std::min(end + 1, text_.size());
        ++lineNumber_;
        std::optional<CabrilloTag> tag = tagOf(line);
        if (!tag) {
            continue;
        }
        if (tag->name == "START-OF-LOG") {
            started_ = true;
        } else if (!started_ || tag->name.starts_with("X-")) {
            continue;
        } else if (tag->name == "END-OF-LOG") {
            ended_ = true;
        } else if (tag->name == "QSO") {
            return CabrilloQsoLine{lineNumber_, tag->value};
        } else if (header != nullptr) {
            header->push_back(std::move(*tag));
        }
    }
    return std::nullopt;
}

CabrilloLog parseCabrillo(std::string_view text, bool fragment) {
    CabrilloLog log;
    CabrilloReader reader(text, fragment);
    while (const std::optional<CabrilloQsoLine> line = reader.next(&log.header)) {
        log.qsos.push_back(*line);
    }
    return log;
}

std::optional<CabrilloLayout> layoutOf(const CabrilloLog& log) {
    CabrilloLayoutSurvey survey;
    for (const CabrilloQsoLine& line : log.qsos) {
        survey.add(line.text);
    }
    return survey.decide();
}

QsoFields qsoFromCabrilloLine(const CabrilloQsoLine& line, const CabrilloLayout& layout,
                              const PrefixLookup& prefixOf) {
    QsoFields qso;
    const std::vector<std::string_view> parts = qsoWords(line.text);
    // A short line is still read: part gives an empty view for each missing word.
    if (parts.size() < 5) {
        qso.problems.push_back("QSO line has " + std::to_string(parts.size()) +
                               " of the at least 5 words frequency, mode, date, time and own "
                               "call; passed on as far as it goes");
    }
    const auto part = [&parts](std::size_t i) {
        return i < parts.size() ? parts[i] : std::string_view{};
    };
    readFrequency(part(0), qso);
    qso.mode = cabrilloMode(part(1));
    readTime(part(2), part(3), qso);
    assignUpperCase(qso.ownCall, part(4));

    const QsoColumns columns = columnsOf(parts, layout);
    // A line with only the five fixed words has no exchange and is not flagged; one with more
    // words but no call is.
    if (parts.size() > 5 && columns.call.empty()) {
        qso.problems.push_back("QSO line ends before the worked call (after a sent exchange of " +
                               std::to_string(layout.sentWords) + " words)");
    }
    qso.rstSent = columns.report;
    qso.exchangeSent = joined(columns.sent);
    assignUpperCase(qso.call, columns.call);
    qso.rstReceived = columns.receivedReport;
    qso.exchangeReceived = joined(columns.received);
    // prefixOf is asked only for a non-empty call.
    qso.prefix = qso.call.empty() ? std::string() : prefixOf(qso.call);
    return qso;
}

} // namespace ubaspring
