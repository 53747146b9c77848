#pragma once

// The lines the plug-in wrote to err.txt, grouped by the kind of finding their closing text
// names. Each line is the QSO's fields followed by that closing text.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring::report {

enum class FindingKind {
    Duplicate,
    NotContestBand,
    NotContestMode,
    ExchangeMissing,
    BadSection,
    NotBelgianStation, // a foreign station's QSO that the published rules do not count
    Other
};

inline constexpr std::size_t kFindingKinds = 7;

struct Finding {
    std::size_t line = 0; // its line number in err.txt
    std::string qso;      // the line without "QSO:  " and without the closing text
    std::string section;  // the section that was not acceptable (BadSection only)
};

struct FindingGroup {
    FindingKind kind;
    std::string_view title;   // "Duplicate", ...
    std::string_view closing; // the closing text as err.txt has it, without its blanks
    std::vector<Finding> findings;
};

struct Findings {
    std::array<FindingGroup, kFindingKinds> groups;
    std::size_t count() const;
};

// The lines of err.txt without their line ends; the first is the heading the reset writes.
std::vector<std::string_view> errorLogLines(std::string_view bytes);

// The group of Findings::groups that a line of err.txt after its heading belongs to.
std::size_t groupOf(std::string_view line);

// The title of a group ("Duplicate", ...).
std::string_view groupTitle(std::size_t group);

// Every line after the heading, sorted into the groups in file order.
Findings groupFindings(const std::vector<std::string_view>& lines);

} // namespace ubaspring::report
