#pragma once

// Everything a contest's adjudication found, as the output files read it.

#include "host/adjudication/contest_logs.h"
#include "host/adjudication/contest_part.h"
#include "host/adjudication/matcher.h"
#include "host/adjudication/plugin_scores.h"
#include "host/adjudication/standings.h"
#include "host/adjudication/verdicts.h"

#include <vector>

namespace ubaspring::adjudication {

struct Adjudication {
    const ContestLogs& logs;
    ContestPart part;
    int toleranceMinutes = kDefaultToleranceMinutes;
    Matches matches;
    std::vector<Verdict> verdicts;
    std::vector<EntrantScores> scores;
    Standings standings;
};

} // namespace ubaspring::adjudication
