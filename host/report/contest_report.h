#pragma once

// Everything the report page shows, each figure as the plug-in gave it: the result table, the
// multipliers per band as its call check tells them, its figures after every QSO of the replay,
// and its findings in err.txt.

#include "host/report/contest_timeline.h"
#include "host/report/findings.h"
#include "host/report/multiplier_grid.h"
#include "host/report/result_table.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ubaspring::report {

struct ReportHeader {
    std::string ownCall;
    std::string ownPrefix;
    std::string ownSection; // a Belgian station's, when it has one
    bool belgian = false;
    bool publishedRules = false; // scored by the published rules of 2024
    std::string logFile;         // as given on the command line
    std::size_t read = 0;
    std::size_t stored = 0;
    std::size_t rejected = 0;
};

struct ContestReport {
    ReportHeader header;
    std::string resultText;            // the final GetResult0, as returned
    std::optional<ResultTable> result; // none when that text could not be read
    MultiplierGrid multipliers;
    ContestTimeline timeline;
    Findings findings;
    std::string errorLogProblem; // why this run's findings are unknown, if they are
};

} // namespace ubaspring::report
