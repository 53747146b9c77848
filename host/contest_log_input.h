#pragma once

// The first stage of every run: the log read as far as it takes to know whose it is, the country
// file, and the own station. Everything here may refuse the run, and does so before anything is
// written.

#include "host/command_line.h"
#include "host/contest_parts.h"
#include "host/contest_replay.h"
#include "host/country_source.h"
#include "host/log_file.h"
#include "host/log_survey.h"
#include "host/logged_qsos.h"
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
    LoggedQsos qsos;
    LogSurvey survey;
};

// The log first: a log that cannot be read is the first thing to hear about. Then the country
// file and the own station, and every QSO of the log read and mapped (host/logged_qsos.h), each
// problem of a record told as it is read, and a line when the log is not in time order.
ContestInput readContestInput(const Options& options);

// Whether a QSO of the log belongs to the contest being replayed.
using QsoFilter = std::function<bool(const QsoFields&)>;

// The contest proper: the plug-in's reset (then afterStart, when given), and every QSO of the log
// (every one filter takes, when given) handed to the plug-in in the order it was worked, a
// progress bar on a terminal for a long log. The own section is taken off sent exchanges that
// already end in it; observer hears of each QSO. With last, the QSOs are given back as they are
// handed on: no replay follows.
ReplayCounts replayLog(StatsPlugin& plugin, bool cabrillo, ContestInput& contest,
                       std::string_view ownSection, const QsoObserver& observer,
                       const QsoFilter& filter, bool last,
                       const std::function<void()>& afterStart = {});

// The parts of the contest the log holds, in the order they were worked (its problems were told
// when it was read). With keepLastCounting each part keeps its last QSO that counts.
ContestParts findParts(ContestInput& contest, bool keepLastCounting);

} // namespace ubaspring
