#pragma once

// Everything the report page shows, each figure as the plug-in gave it: the result table, the
// multipliers per band as its call check tells them, every QSO of the replay with its figures at
// the end of each step of the contest's hours, and its findings in err.txt, each tied to its QSO.

#include "host/report/contest_timeline.h"
#include "host/report/findings.h"
#include "host/report/multiplier_grid.h"
#include "host/report/qso_fates.h"
#include "host/report/result_table.h"

#include <cstddef>
#include <cstdint>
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
    std::size_t moved = 0; // QSOs of the file that were out of time order
    std::string part;      // the part of the contest, when the page shows one part of several
};

struct ContestReport {
    ReportHeader header;
    std::string resultText;            // the final GetResult0, as returned
    std::optional<ResultTable> result; // none when that text could not be read
    MultiplierGrid multipliers;
    ContestTimeline timeline;
    Findings findings;
    QsoFates fates;
    // By QSO of the timeline, for those that added a line to err.txt (but those whose call check
    // before them answered "duplicate"): the call check after the replay of a station with its
    // exchange and prefix (kNewMultiplier: its multiplier would be new); -1 where not asked.
    std::vector<std::int8_t> notCountedAnswers;
    std::string errorLogProblem; // why this run's findings are unknown, if they are
};

} // namespace ubaspring::report
