#pragma once

// The plug-in's result text read back into its figures: a title line, the column headings, one
// row per band (QSOs, points, multipliers), the total row, the score line and a credit line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring::report {

struct ResultRow {
    std::string label; // the band, or "Total"
    std::int32_t qsos = 0;
    std::int32_t points = 0;
    std::int32_t multipliers = 0;
};

struct ScoreLine {
    std::int32_t points = 0;
    std::int32_t multipliers = 0;
    std::int32_t score = 0;
};

struct ResultTable {
    std::string title;                 // "UBA Spring Contest"
    std::vector<std::string> headings; // "QSOs", "Points", and the multiplier's name
    std::vector<ResultRow> bands;      // in the plug-in's order
    ResultRow total;
    ScoreLine score;
    std::string credit; // the text after the score line
};

// None when the text does not have that shape (no total row or no score line).
std::optional<ResultTable> readResultTable(std::string_view text);

} // namespace ubaspring::report
