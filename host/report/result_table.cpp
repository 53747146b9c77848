/*
 * Reads the plug-in's result text back into a ResultTable by taking lines off the front of the
 * text in order: a title, a tab-separated heading line, band rows up to the "Total" row, the score
 * line after any blank lines, and whatever follows as the credit. Any row that is not a label and
 * three whole numbers, a missing total or a malformed score line makes the whole text unreadable,
 * so no partial table is ever returned.
 */
#include "host/report/result_table.h"

#include "facts/text.h"

#include <charconv>

namespace ubaspring::report {
namespace {

using stats::text::trim;

// The next line of text without its line end; text loses the line.
std::string_view nextLine(std::string_view& text) {
    // With no '\n' left, the line is the rest of the text and the text becomes empty; "a\r\nb"
    // yields "a" and leaves "b".
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    // A line without tabs gives one field; "a\t\tb" gives three, the middle one empty.
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        fields.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    fields.push_back(line);
    return fields;
}

std::optional<std::int32_t> numberOf(std::string_view text) {
    text = trim(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed field must be the number: " 26" gives 26, while "19x" or an empty field
    // give none.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "80m\t 26\t 78\t    19": a label and three numbers.
std::optional<ResultRow> rowOf(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line);
    // Exactly a label and three numbers; a blank line inside the rows fails here too.
    if (fields.size() != 4) {
        return std::nullopt;
    }
    const auto qsos = numberOf(fields[1]);
    const auto points = numberOf(fields[2]);
    const auto multipliers = numberOf(fields[3]);
    if (!qsos || !points || !multipliers) {
        return std::nullopt;
    }
    return ResultRow{std::string(fields[0]), *qsos, *points, *multipliers};
}

// "Score: 78*19 = 1482"
std::optional<ScoreLine> scoreOf(std::string_view line) {
    constexpr std::string_view kStart = "Score: ";
    if (!line.starts_with(kStart)) {
        return std::nullopt;
    }
    line.remove_prefix(kStart.size());
    const std::size_t times = line.find('*');
    const std::size_t equals = line.find(" = ");
    // For "Score: 78*19 = 1482" the rest is "78*19 = 1482": times is 2, equals is 5, giving 78, 19
    // and 1482.
    if (times == std::string_view::npos || equals == std::string_view::npos || equals < times) {
        return std::nullopt;
    }
    const auto points = numberOf(line.substr(0, times));
    const auto multipliers = numberOf(line.substr(times + 1, equals - times - 1));
    const auto score = numberOf(line.substr(equals + 3));
    if (!points || !multipliers || !score) {
        return std::nullopt;
    }
    return ScoreLine{*points, *multipliers, *score};
}

} // namespace

std::optional<ResultTable> readResultTable(std::string_view text) {
    ResultTable table;
    table.title = trim(nextLine(text));
    const std::vector<std::string_view> headings = fieldsOf(nextLine(text));
    // The first heading sits above the band labels and is skipped.
    for (std::size_t i = 1; i < headings.size(); ++i) {
        table.headings.emplace_back(trim(headings[i]));
    }
    bool totalSeen = false;
    // Text running out before a "Total" row leaves totalSeen false and the table is refused below.
    while (!text.empty() && !totalSeen) {
        std::optional<ResultRow> row = rowOf(nextLine(text));
        if (!row) {
            return std::nullopt;
        }
        totalSeen = row->label == "Total";
        (totalSeen ? table.total : table.bands.emplace_back()) = std::move(*row);
    }
    if (!totalSeen) {
        return std::nullopt;
    }
    std::string_view line = nextLine(text);
    // Blank lines between the total row and the score line are passed over.
    while (line.empty() && !text.empty()) {
        line = nextLine(text);
    }
    const std::optional<ScoreLine> score = scoreOf(line);
    if (!score) {
        return std::nullopt;
    }
    table.score = *score;
    // Leading blank lines are dropped from the credit; the rest is kept as it stands, line ends
    // included.
    while (text.starts_with("\r\n") || text.starts_with("\n")) {
        nextLine(text);
    }
    table.credit = text;
    return table;
}

} // namespace ubaspring::report
