#pragma once

// The claimed and the checked score of every entrant, both from the plug-in itself: each log
// replayed through Stats.so as the logging program would hand it over, its QSOs of the part for
// the claimed score, then the QSOs that lose their credit withdrawn for the checked score, under
// the edition of the rules the settings of a private contest folder choose. The replays run in
// several processes at once, each with its own copy of the plug-in's state in a folder of its
// own, from the QSOs kept in memory when the logs were read.

#include "facts/rules_edition.h"
#include "host/adjudication/contest_logs.h"
#include "host/adjudication/contest_part.h"
#include "host/adjudication/verdicts.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace ubaspring::adjudication {

// The plug-in's result table in numbers: the total row and the score line.
struct PluginScore {
    std::int32_t qsos = 0;
    std::int32_t points = 0;
    std::int32_t multipliers = 0;
    std::int64_t score = 0;
};

// Reads the total row and the score line of a result text; false when it has neither.
bool readResultText(std::string_view text, PluginScore& score);

struct EntrantScores {
    PluginScore claimed;
    PluginScore checked;
    bool scored = false; // false: its replay did not finish (the log or the plug-in failed)
};

// How the checked score is had from the plug-in.
enum class CheckedScoreBy {
    // The QSOs that lose their credit withdrawn (RemoveData0), in file order, from the contest of
    // the claimed score: of each call, band and mode the plug-in then counts the oldest QSO left,
    // as a contest of the credited QSOs alone would. Where a withdrawal could take another QSO
    // than its own (an earlier credited QSO of the same call, band, mode and time: the plug-in
    // removes the oldest of those), the entrant is replayed a second time instead.
    Withdrawal,
    // A second contest from the credited QSOs alone, for every entrant.
    SecondReplay,
};

struct ReplaySetup {
    std::filesystem::path plugin;
    // The sponsor scores by the published rules.
    stats::rules::Edition edition = stats::rules::Edition::Published2024;
    unsigned processes = 1;
    CheckedScoreBy checkedBy = CheckedScoreBy::Withdrawal;
    // Told of the entrants scored so far, from time to time.
    std::function<void(std::size_t done)> progress;
};

// Every entrant's scores, in the order of logs.entrants(), from the QSOs each entrant's replay
// holds. Throws InputError when the plug-in cannot be loaded, std::runtime_error when no private
// folder can be made.
std::vector<EntrantScores> scoreEntrants(ContestLogs& logs, const std::vector<Verdict>& verdicts,
                                         const ContestPart& part, const ReplaySetup& setup);

} // namespace ubaspring::adjudication
