#pragma once

// What a run tells the operator on standard error once the log is replayed: how many QSOs were
// read, stored and rejected, and the findings the plug-in wrote to err.txt.

#include "host/contest_log_input.h"
#include "host/contest_replay.h"
#include "host/error_log_watch.h"
#include "host/log_file.h"

namespace ubaspring {

void reportCounts(const Station& station, const LogFile& log, const ReplayCounts& counts);

// Every line of err.txt after the heading the reset wrote, counted and shown; or why this run's
// findings are unknown.
void reportErrorLog(const RunErrorLog& errors);

} // namespace ubaspring
