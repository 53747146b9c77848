#pragma once

// What a run tells the operator on standard error once the log is replayed: how many QSOs were
// read, stored and rejected, the findings the plug-in wrote to err.txt, and at the very end the
// files the run wrote.

#include "host/contest_log_input.h"
#include "host/contest_replay.h"
#include "host/error_log_watch.h"
#include "host/log_file.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ubaspring {

void reportCounts(const Station& station, const LogFile& log, const ReplayCounts& counts);

// The lines of err.txt after the heading the reset wrote, counted per kind, the first few of each
// kind shown: a log with thousands of findings does not flood the screen, and err.txt holds them
// all; or why this run's findings are unknown. errorLog is where err.txt is, as the operator
// finds it.
void reportErrorLog(const RunErrorLog& errors, const std::string& errorLog);

// How many findings of each kind reportErrorLog shows.
inline constexpr std::size_t kFindingsShownPerKind = 3;

// One line naming every file the run wrote, with its path.
void reportFilesWritten(const std::vector<std::string>& files);

} // namespace ubaspring
