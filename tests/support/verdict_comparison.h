#pragma once

// Verdicts held against the truth: for each verdict, how many QSOs were given it rightly
// (true positives), wrongly (false positives) and how many that deserved it did not get it.

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace stats::test {

struct VerdictFigures {
    std::size_t truePositives = 0;
    std::size_t falsePositives = 0;
    std::size_t falseNegatives = 0;
    std::size_t rightCorrections = 0; // of the true positives, those whose "correct" agrees

    double precision() const;
    double recall() const;
};

struct VerdictComparison {
    std::map<std::string, VerdictFigures> byVerdict;
    std::map<std::pair<std::string, std::string>, std::size_t> confusions; // (truth, given)
    std::size_t rows = 0;
    std::size_t missingRows = 0; // rows of the truth that the verdicts lack
};

// Both files in the columns entrant,line,call,verdict,correct with a header row.
VerdictComparison compareVerdicts(const std::filesystem::path& truth,
                                  const std::filesystem::path& verdicts);

// A table of precision and recall per verdict, and the confusions, for people.
std::string describe(const VerdictComparison& comparison);

} // namespace stats::test
