/*
 * Decides, from every QSO line of a Cabrillo log, how many words the sent exchange holds and so
 * which word is the worked call, then splits single lines by that decision.
 * CabrilloLayoutSurvey::add takes one line at a time and keeps only counts: per column after the
 * own call, how often a word looks like a call or a report, whether its number climbs, and how
 * often each word shape recurs; also words per line and how many lines end in a transmitter number
 * or points. decide scores each sent length from 0 to kMostSent through layoutFor and keeps the
 * lowest penalty.
 */
#include "host/cabrillo_layout.h"

#include "facts/text.h"

#include <algorithm>
#include <cmath>

namespace ubaspring {
namespace {

// The words after frequency, mode, date, time and own call.
constexpr std::size_t kFirstColumn = 5;
// Columns after the own call that are looked at; no contest sends more words than kMostSent.
constexpr std::size_t kColumns = 16;
constexpr std::size_t kMostSent = 8;
// Different shapes kept per column: a sent column has one or two, a call column as many as calls.
constexpr std::size_t kMostShapes = 256;

// A callsign has a letter and, after it, a digit ("ON4LGV", "9A5NN", "I2/K3LR").
bool callShaped(std::string_view word) {
    // The digit is searched for only from the first letter on, so a report or serial such as "599"
    // is no call, while "9A5NN" is one through the 5 after the A.
    const auto letter = std::find_if(word.begin(), word.end(), stats::text::isLetter);
    return letter != word.end() &&
           std::find_if(letter, word.end(), stats::text::isDigit) != word.end();
}

// A signal report: "59", "599", "57N".
bool reportShaped(std::string_view word) {
    // Two or three characters, the first 1 to 5 and the rest 1 to 9 or N: "599" and "5NN" pass,
    // "509" and "5999" do not.
    if (word.size() < 2 || word.size() > 3 || word[0] < '1' || word[0] > '5') {
        return false;
    }
    return std::all_of(word.begin() + 1, word.end(),
                       [](char c) { return (c >= '1' && c <= '9') || c == 'N' || c == 'n'; });
}

// Where the last run of digits of a word is: [first, last).
std::pair<std::size_t, std::size_t> lastDigits(std::string_view word) {
    // Skips any trailing non-digits, then takes the digits before them: "RIENUS096" gives [6, 9),
    // "599VANNI164" gives [8, 11), and a word with no digit gives the empty run [0, 0).
    std::size_t last = word.size();
    while (last > 0 && !stats::text::isDigit(word[last - 1])) {
        --last;
    }
    std::size_t first = last;
    while (first > 0 && stats::text::isDigit(word[first - 1])) {
        --first;
    }
    return {first, last};
}

// The word without its last run of digits, in upper case: a serial number and a name glued to
// it ("RIENUS096", "HANS/124") keep one shape from line to line, a call does not.
std::string shapeOf(std::string_view word) {
    // "RIENUS096" becomes "RIENUS" and "599VANNI164" becomes "599VANNI", alike from line to line,
    // while "ON4LGV" becomes "ONLGV", unlike the next line's call.
    const auto [first, last] = lastDigits(word);
    return stats::text::upperCase(std::string(word.substr(0, first)) +
                                  std::string(word.substr(last)));
}

// None when the word has no digit or more than 18, which keeps the value within unsigned long
// long; "HANS/124" gives 124.
std::optional<unsigned long long> numberOf(std::string_view word) {
    const auto [first, last] = lastDigits(word);
    if (first == last || last - first > 18) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (std::size_t i = first; i < last; ++i) {
        value = value * 10 + static_cast<unsigned long long>(word[i] - '0');
    }
    return value;
}

bool isTransmitterNumber(std::string_view word) {
    return word == "0" || word == "1";
}

bool isPointsWord(std::string_view word) {
    using stats::text::equalIgnoringCase;
    return equalIgnoringCase(word, "POINTS") || equalIgnoringCase(word, "POINT") ||
           equalIgnoringCase(word, "PTS");
}

bool endsInPoints(const std::vector<std::string_view>& after) {
    return after.size() >= 3 && isPointsWord(after.back()) &&
           stats::text::allDigits(after[after.size() - 2]);
}

} // namespace

std::vector<std::string_view> qsoWords(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\r", at), text.size());
        result.push_back(text.substr(at, end - at));
        at = end;
    }
    return result;
}

std::optional<std::size_t> callColumn(const std::vector<std::string_view>& words,
                                      const CabrilloLayout& layout) {
    const std::size_t count = words.size() > kFirstColumn ? words.size() - kFirstColumn : 0;
    // Any call-shaped word is taken at sentWords itself; elsewhere only when the column has no
    // recurring shape or the word differs from it, so a sent word such as "HANS/124" moved by a
    // longer or shorter line is not taken for the call.
    const auto isCall = [&](std::size_t column) {
        if (column >= count || !callShaped(words[kFirstColumn + column])) {
            return false;
        }
        const std::optional<std::string>* shape =
            column < layout.columnShapes.size() ? &layout.columnShapes[column] : nullptr;
        return column == layout.sentWords || shape == nullptr || !shape->has_value() ||
               **shape != shapeOf(words[kFirstColumn + column]);
    };
    const std::size_t sent = layout.sentWords;
    // Nearest first: sentWords, then one fewer, one more, two fewer, two more. For sentWords 0 or
    // 1 the subtractions wrap to huge values, which the column <= sent + 2 test drops.
    for (const std::size_t column : {sent, sent - 1, sent + 1, sent - 2, sent + 2}) {
        if (column <= sent + 2 && isCall(column)) {
            return column;
        }
    }
    return std::nullopt;
}

// With sentWords 3 and reports, the words after the own call "599 001 BRU ON4LGV 599 012 ANT" give
// report "599", sent "001 BRU", call "ON4LGV", received report "599" and received "012 ANT".
QsoColumns columnsOf(const std::vector<std::string_view>& words, const CabrilloLayout& layout) {
    QsoColumns columns;
    if (words.size() <= kFirstColumn) {
        return columns;
    }
    const std::vector<std::string_view> after(words.begin() + kFirstColumn, words.end());
    const std::size_t callAt = callColumn(words, layout).value_or(layout.sentWords);
    const std::size_t sentEnd = std::min(callAt, after.size());
    columns.sent.assign(after.begin(), after.begin() + static_cast<long>(sentEnd));
    if (layout.reports && !columns.sent.empty()) {
        columns.report = columns.sent.front();
        columns.sent.erase(columns.sent.begin());
    }
    if (after.size() <= callAt) {
        return columns;
    }
    columns.call = after[callAt];
    columns.received.assign(after.begin() + static_cast<long>(callAt) + 1, after.end());
    std::vector<std::string_view>& received = columns.received;
    // The transmitter number is stripped when the layout has one; only otherwise a trailing "N
    // POINTS" pair, so at most one trailing column goes.
    if (layout.transmitterNumber && !received.empty() && isTransmitterNumber(received.back())) {
        received.pop_back();
    } else if (layout.trailing == 2 && received.size() >= 2 && isPointsWord(received.back()) &&
               stats::text::allDigits(received[received.size() - 2])) {
        received.resize(received.size() - 2);
    }
    // Taken only when report-shaped, so a line that left the report out keeps its first exchange
    // word.
    if (layout.reports && !received.empty() && reportShaped(received.front())) {
        columns.receivedReport = received.front();
        received.erase(received.begin());
    }
    return columns;
}

std::string misfit(const std::vector<std::string_view>& words, const CabrilloLayout& layout) {
    // at indexes the word where the call belongs, counting from frequency; the message counts from
    // 1, so sentWords 2 names word 8. A line that ends there or before, or has a call within two
    // columns, fits.
    const std::size_t at = kFirstColumn + layout.sentWords;
    if (at >= words.size() || callColumn(words, layout)) {
        return {};
    }
    return "word " + std::to_string(at + 1) + " \"" + std::string(words[at]) +
           "\", where the other QSO lines have the worked call after a sent exchange of " +
           std::to_string(layout.sentWords) + (layout.sentWords == 1 ? " word" : " words") +
           ", is no call, nor is a word next to it; the lines do not share one layout";
}

void CabrilloLayoutSurvey::add(std::string_view qsoText) {
    const std::vector<std::string_view> words = qsoWords(qsoText);
    ++lines_;
    const std::size_t count = words.size() > kFirstColumn ? words.size() - kFirstColumn : 0;
    ++wordCounts_[std::min(count, kColumns * 2)];
    if (count == 0) {
        return;
    }
    const std::vector<std::string_view> after(words.begin() + kFirstColumn, words.end());
    endInTransmitter_ += count >= 2 && isTransmitterNumber(after.back()) ? 1 : 0;
    endInPoints_ += endsInPoints(after) ? 1 : 0;
    if (columns_.size() < std::min(count, kColumns)) {
        columns_.resize(std::min(count, kColumns));
    }
    for (std::size_t j = 0; j < std::min(count, kColumns); ++j) {
        Column& column = columns_[j];
        const std::string_view word = after[j];
        ++column.present;
        column.callShaped += callShaped(word) ? 1 : 0;
        column.reportShaped += reportShaped(word) ? 1 : 0;
        const std::optional<unsigned long long> number = numberOf(word);
        // Compared with the previous line that reached this column; a word without digits clears
        // lastNumber, so the next number starts afresh.
        if (number && column.lastNumber) {
            column.rises += *number > *column.lastNumber ? 1 : 0;
            column.stays += *number == *column.lastNumber ? 1 : 0;
        }
        column.lastNumber = number;
        std::string shape = shapeOf(word);
        if (const auto found = column.shapes.find(shape); found != column.shapes.end()) {
            ++found->second;
        } else if (column.shapes.size() < kMostShapes) {
            column.shapes.emplace(std::move(shape), 1);
        } else {
            ++column.otherShapes;
        }
    }
}

// The word most lines carry here apart from a serial number, when most do: a column of the sent
// exchange.
std::optional<std::string> CabrilloLayoutSurvey::dominantShape(const Column& column) const {
    // The commonest shape holds only on at least 60% of the lines reaching the column: of 10
    // lines, 6 suffice and 5 do not. On a tie max_element keeps the first in the map's sorted
    // order.
    const auto most = std::max_element(
        column.shapes.begin(), column.shapes.end(),
        [](const auto& one, const auto& other) { return one.second < other.second; });
    if (most == column.shapes.end() || most->second * 10 < column.present * 6) {
        return std::nullopt;
    }
    return most->first;
}

// Reports on every line, and no serial number that climbs from line to line ("11 LGE", "12
// LGE" in a log without reports).
bool CabrilloLayoutSurvey::reportColumn(const Column& column) const {
    // Serials "11", "12", "13" give two rises and no stays and so are no report column, while
    // "599" on each line only stays.
    return column.present > 0 && column.reportShaped == column.present &&
           column.rises <= column.stays;
}

std::optional<CabrilloLayout> CabrilloLayoutSurvey::layoutFor(std::size_t sentWords,
                                                              double& penalty) const {
    if (sentWords >= columns_.size()) {
        return std::nullopt;
    }
    const Column& call = columns_[sentWords];
    // At least half the lines that reach the candidate call column must carry a call-shaped word
    // there.
    if (call.present == 0 || call.callShaped * 2 < call.present) {
        return std::nullopt;
    }
    penalty = 0.0;
    // Each sent column without a recurring shape adds 2, and a call column with one adds 2; a
    // single line is spared the latter, since there every word recurs in its own column.
    for (std::size_t j = 0; j < sentWords; ++j) {
        penalty += dominated(columns_[j]) ? 0.0 : 2.0;
    }
    if (lines_ >= 2 && dominated(call)) {
        penalty += 2.0;
    }

    CabrilloLayout layout;
    layout.sentWords = sentWords;
    // Shapes seen on one line only say nothing about the other lines.
    for (const Column& column : columns_) {
        const std::optional<std::string> shape = dominantShape(column);
        layout.columnShapes.push_back(shape && column.shapes.at(*shape) >= 2 ? shape
                                                                             : std::nullopt);
    }
    // Received exchanges one word longer than the sent ones, and every line ending in 0 or 1:
    // the transmitter number of a log of two transmitters.
    std::size_t longer = 0;
    // Lines of at least 2 * sentWords + 2 words after the own call: with sentWords 2, six or more,
    // room for the sent words, the call and a received exchange one word longer.
    for (const auto& [count, lines] : wordCounts_) {
        longer += count >= 2 * sentWords + 2 ? lines : 0;
    }
    // Every line must end in 0 or 1, so one line with fewer than two words after its own call
    // blocks it, and at least half must be the longer kind; points are tried only otherwise.
    if (endInTransmitter_ == lines_ && longer * 2 >= lines_) {
        layout.transmitterNumber = true;
        layout.trailing = 1;
    } else if (endInPoints_ == lines_) {
        layout.trailing = 2;
    }
    // The received exchange mostly mirrors the sent one in its number of words.
    double mismatch = 0.0;
    // Each line adds how far its received word count, after the call and trailing words, lies from
    // sentWords: with sentWords 2, trailing 0 and 6 words, received is 3 and each such line adds
    // 1.
    for (const auto& [count, lines] : wordCounts_) {
        if (count > sentWords) {
            const double received =
                static_cast<double>(count - sentWords - 1) - static_cast<double>(layout.trailing);
            mismatch +=
                std::abs(received - static_cast<double>(sentWords)) * static_cast<double>(lines);
        }
    }
    penalty += mismatch / static_cast<double>(std::max<std::size_t>(lines_, 1));

    const Column* receivedFirst =
        sentWords + 1 < columns_.size() ? &columns_[sentWords + 1] : nullptr;
    // Reports need a sent exchange, a report column first, and a report-shaped first received word
    // on at least half the lines reaching it, or no line reaching it.
    layout.reports =
        sentWords >= 1 && reportColumn(columns_[0]) &&
        (receivedFirst == nullptr || receivedFirst->reportShaped * 2 >= receivedFirst->present);
    return layout;
}

std::optional<CabrilloLayout> CabrilloLayoutSurvey::decide() const {
    if (columns_.empty()) {
        return CabrilloLayout{}; // no line goes past the own call: nothing to decide
    }
    std::optional<CabrilloLayout> best;
    double bestPenalty = 0.0;
    // A later length replaces the best only when its penalty is lower by more than 1e-9, so on a
    // tie the shorter sent exchange wins; none stays when no length has a call column.
    for (std::size_t sent = 0; sent <= kMostSent; ++sent) {
        double penalty = 0.0;
        const std::optional<CabrilloLayout> layout = layoutFor(sent, penalty);
        if (layout && (!best || penalty < bestPenalty - 1e-9)) {
            best = layout;
            bestPenalty = penalty;
        }
    }
    return best;
}

std::string CabrilloLayoutSurvey::whyNone() const {
    return "no column after the own call holds a callsign (a letter, then a digit) on most QSO "
           "lines, so the worked calls cannot be told from the exchanges";
}

std::optional<CabrilloLayout> layoutOfLines(const std::vector<std::string_view>& qsoTexts) {
    CabrilloLayoutSurvey survey;
    for (const std::string_view text : qsoTexts) {
        survey.add(text);
    }
    return survey.decide();
}

} // namespace ubaspring
