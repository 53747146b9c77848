/*
 * Scores a verdicts CSV against a truth CSV, both keyed by entrant and line. readRows loads each
 * file into a map from that key to its verdict and correct columns. compareVerdicts walks the
 * truth rows. A match counts as a true positive of the deserved verdict. A mismatch counts as a
 * false negative of the deserved verdict, a false positive of the given one, and a (truth, given)
 * confusion. Rows found only in the verdicts file are never counted. describe() turns the
 * per-verdict figures and confusions into a text table.
 */
#include "tests/support/verdict_comparison.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace stats::test {
namespace {

// The two columns compared. Entrant and line form the map key, and the call column is dropped.
struct Row {
    std::string verdict;
    std::string correct;
};

// entrant,line -> verdict and correct; the fields hold no commas or quotes here.
std::unordered_map<std::string, Row> readRows(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::unordered_map<std::string, Row> rows;
    std::string line;
    // The first line is the header and is skipped.
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');) {
            fields.push_back(field);
        }
        // Pads short rows with empty fields so the indexes below stay in range; a row of four
        // fields gets an empty correct column. Fields beyond the fifth are cut off.
        fields.resize(5);
        // A repeated entrant,line key overwrites the earlier row, so the last occurrence wins.
        rows[fields[0] + "," + fields[1]] = {fields[3], fields[4]};
    }
    return rows;
}

} // namespace

double VerdictFigures::precision() const {
    const std::size_t given = truePositives + falsePositives;
    // When nothing was given the verdict, precision counts as 1 instead of dividing by zero. For
    // example, 8 right out of 10 given yields 0.8.
    return given == 0 ? 1.0 : static_cast<double>(truePositives) / static_cast<double>(given);
}

double VerdictFigures::recall() const {
    const std::size_t deserved = truePositives + falseNegatives;
    // Likewise 1 when nothing deserved the verdict. 8 right out of 10 deserved yields 0.8.
    return deserved == 0 ? 1.0 : static_cast<double>(truePositives) / static_cast<double>(deserved);
}

VerdictComparison compareVerdicts(const std::filesystem::path& truth,
                                  const std::filesystem::path& verdicts) {
    const std::unordered_map<std::string, Row> expected = readRows(truth);
    const std::unordered_map<std::string, Row> given = readRows(verdicts);
    VerdictComparison comparison;
    for (const auto& [key, row] : expected) {
        ++comparison.rows;
        const auto found = given.find(key);
        if (found == given.end()) {
            ++comparison.missingRows;
            // A missing row still counts against the deserved verdict's recall but adds no false
            // positive anywhere.
            ++comparison.byVerdict[row.verdict].falseNegatives;
            continue;
        }
        const Row& got = found->second;
        if (got.verdict == row.verdict) {
            VerdictFigures& figures = comparison.byVerdict[row.verdict];
            ++figures.truePositives;
            // Corrections are compared only when the verdict matched; a wrong verdict's correct
            // column is never looked at.
            figures.rightCorrections += got.correct == row.correct ? 1 : 0;
        } else {
            ++comparison.byVerdict[row.verdict].falseNegatives;
            // byVerdict can gain an entry for a verdict that no truth row deserved. Its precision
            // is then 0 and, by the zero rule, its recall is 1.
            ++comparison.byVerdict[got.verdict].falsePositives;
            ++comparison.confusions[{row.verdict, got.verdict}];
        }
    }
    return comparison;
}

std::string describe(const VerdictComparison& comparison) {
    std::string text = "verdict           deserved    given  precision  recall  right correct\n";
    // std::map orders verdicts and confusion pairs by string, so the table's row order is the same
    // on every run.
    for (const auto& [verdict, f] : comparison.byVerdict) {
        char line[160];
        // Deserved is true positives plus false negatives; given is true positives plus false
        // positives. snprintf truncates a line longer than the 160-byte buffer.
        std::snprintf(line, sizeof line, "%-16s %9zu %8zu  %9.4f  %6.4f  %zu\n", verdict.c_str(),
                      f.truePositives + f.falseNegatives, f.truePositives + f.falsePositives,
                      f.precision(), f.recall(), f.rightCorrections);
        text += line;
    }
    for (const auto& [pair, count] : comparison.confusions) {
        text += "  deserved " + pair.first + ", given " + pair.second + ": " +
                std::to_string(count) + "\n";
    }
    if (comparison.missingRows > 0) {
        text += "  rows without a verdict: " + std::to_string(comparison.missingRows) + "\n";
    }
    return text;
}

} // namespace stats::test
