#pragma once

// The columns of a Cabrillo log's QSO lines, decided once from all of them. After frequency, mode,
// date, time and own call, loggers write the sent exchange (the same number of words on every
// line), the worked call, the received exchange and at times columns of their own after it (a
// transmitter number, "2 POINTS"). Which word is the worked call cannot be told from one word:
// "RIENUS096", "HANS/124" or "599VANNI164" look like calls as much as "ON4LGV" does. Across the
// lines it can: the sent exchange stays the same apart from its serial number, while the worked
// calls differ from line to line.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct CabrilloLayout {
    std::size_t sentWords = 0;      // the words of the sent exchange, its report included
    bool reports = false;           // the first word of each exchange is a signal report
    std::size_t trailing = 0;       // words after the received exchange that are not part of it
    bool transmitterNumber = false; // the trailing word is a transmitter number, 0 or 1
    // Per column after the own call, the word most lines carry there apart from a serial number
    // (host/cabrillo_layout.cpp, shapeOf), where most lines carry one: a word of the sent
    // exchange, never a call, even when a line's sent exchange is a word shorter or longer.
    std::vector<std::optional<std::string>> columnShapes;
};

// The words of a QSO line after "QSO:".
std::vector<std::string_view> qsoWords(std::string_view text);

// What a QSO line holds under a layout: views into the line's words.
struct QsoColumns {
    std::string_view report; // of the sent side; empty without reports
    std::vector<std::string_view> sent;
    std::string_view call; // empty when the line ends before it
    std::string_view receivedReport;
    std::vector<std::string_view> received;
};

// The columns after the own call (words[5] on) under layout.
QsoColumns columnsOf(const std::vector<std::string_view>& words, const CabrilloLayout& layout);

// Where the worked call of a line is among the words after the own call: at sentWords, or where a
// sent exchange a word or two shorter or longer than the others' puts it (the own section left
// out once); none when no call stands there.
std::optional<std::size_t> callColumn(const std::vector<std::string_view>& words,
                                      const CabrilloLayout& layout);

// Why a QSO line does not fit the layout (no call where the worked call belongs), or empty when it
// fits. A line that ends before the worked call fits: it is merely short.
std::string misfit(const std::vector<std::string_view>& words, const CabrilloLayout& layout);

// Gathers what decides the layout from every QSO line of a log, one line at a time, keeping only
// counts: a log of any length costs a few kilobytes.
class CabrilloLayoutSurvey {
  public:
    void add(std::string_view qsoText);

    // The layout that fits the lines best, or none when no column holds worked calls on nearly
    // every line (the reason in whyNone).
    std::optional<CabrilloLayout> decide() const;
    std::string whyNone() const;

    std::size_t lines() const { return lines_; }

  private:
    // One column after the own call, across the lines that reach it.
    struct Column {
        std::size_t present = 0;
        std::size_t callShaped = 0;
        std::size_t reportShaped = 0;
        std::size_t rises = 0; // its number is above the line before's
        std::size_t stays = 0; // its number equals the line before's
        std::optional<unsigned long long> lastNumber;
        std::map<std::string, std::size_t> shapes; // the word without its serial number
        std::size_t otherShapes = 0;               // those past the cap of the map
    };

    std::optional<std::string> dominantShape(const Column& column) const;
    bool dominated(const Column& column) const { return dominantShape(column).has_value(); }
    bool reportColumn(const Column& column) const;
    std::optional<CabrilloLayout> layoutFor(std::size_t sentWords, double& penalty) const;

    std::size_t lines_ = 0;
    std::vector<Column> columns_;
    std::map<std::size_t, std::size_t> wordCounts_; // words after the own call -> lines
    std::size_t endInTransmitter_ = 0;              // last word 0 or 1
    std::size_t endInPoints_ = 0;                   // "... 2 POINTS"
};

// The layout of every QSO line of a log's text, gathered in one pass (for tests and fuzzing).
std::optional<CabrilloLayout> layoutOfLines(const std::vector<std::string_view>& qsoTexts);

} // namespace ubaspring
