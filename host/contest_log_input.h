#pragma once

// The first stage of every run: the log read as far as it takes to know whose it is, the country
// file, and the own station. Everything here may refuse the run, and does so before anything is
// written.

#include "host/command_line.h"
#include "host/contest_parts.h"
#include "host/contest_replay.h"
#include "host/country_source.h"
#include "host/log_file.h"
#include "host/stats_plugin.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct Station {
    std::string ownCall;
    std::string ownPrefix;
    bool belgian() const;
};

struct ContestInput {
    std::unique_ptr<LogFile> log;
    CountrySource countries;
    Station station;
};

// The log first: a log that cannot be read is the first thing to hear about.
ContestInput readContestInput(const Options& options);

// Whether a QSO of the log belongs to the contest being replayed.
using QsoFilter = std::function<bool(const QsoFields&)>;

// The contest proper: every QSO of the log read, mapped and handed to the plug-in in one pass
// (its reset first), a progress bar on a terminal for a long log. The own section is taken off
// sent exchanges that already end in it; observer hears of each QSO; each problem of the log goes
// to tell. With a filter only the QSOs it takes are handed on.
ReplayCounts replayLog(StatsPlugin& plugin, bool cabrillo, ContestInput& contest,
                       std::string_view ownSection, const QsoObserver& observer, const Say& tell,
                       const QsoFilter& filter = {});

// The parts of the contest the log holds, found in a quiet pass of their own: the problems of its
// records are kept, to be told once should the log be scored part by part. With
// keepLastCounting each part keeps its last QSO that counts.
struct LogParts {
    ContestParts parts;
    std::vector<std::string> problems;
    std::size_t withoutFrequency = 0;
};

LogParts findParts(ContestInput& contest, bool keepLastCounting);

} // namespace ubaspring
