#pragma once

// Gathers the report while the log is replayed: before each QSO its call check, and the
// plug-in's result where a chart needs a point (the end of each step of a date's hours); after
// it, the plug-in's answer and how far err.txt grew; after the replay its call check about
// every multiplier and about the QSOs that added lines to err.txt; at the end its final result
// and err.txt.

#include "facts/rules_edition.h"
#include "host/qso_fields.h"
#include "host/report/contest_report.h"
#include "host/stats_plugin.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ubaspring::report {

class ReportRecorder {
  public:
    using ResultRequest = std::function<std::string()>;
    // The size of err.txt now; none when it cannot be told.
    using ErrorLogSize = std::function<std::optional<std::uint64_t>()>;

    // result: the plug-in's result text now; check: its call check; errorLogSize: err.txt's size
    // now; edition: the rules in force.
    ReportRecorder(ResultRequest result, CallCheck check, ErrorLogSize errorLogSize,
                   bool belgianOwnStation,
                   stats::rules::Edition edition = stats::rules::Edition::Classic);
    // The plug-in's own GetResult0 and CheckCall0, and err.txt in the current folder.
    ReportRecorder(StatsPlugin& plugin, bool belgianOwnStation,
                   stats::rules::Edition edition = stats::rules::Edition::Classic);

    // Before the replay, each QSO it will hand on: the dates and their hours.
    void plan(const QsoFields& qso);
    // Right before AddData0 of one QSO.
    void beforeQso(const QsoFields& qso);
    // After AddData0 of one QSO, with its answer (1 stored, 0 rejected).
    void afterQso(const QsoFields& qso, int answer);
    // After the last QSO, while the plug-in holds the whole log: the last point, the multipliers,
    // and what the QSOs of the findings would have brought.
    void afterReplay();
    // The page's content, with the final result text and the bytes of err.txt.
    ContestReport finish(ReportHeader header, std::string resultText, std::string_view errorLog);

  private:
    ResultRequest result_;
    CallCheck check_;
    ErrorLogSize errorLogSize_;
    bool belgian_;
    stats::rules::Edition edition_;
    int pendingCheck_ = -1;
    ContestTimeline timeline_;
    StoredPrefixes prefixes_;
    std::optional<ResultTable> last_;
    MultiplierGrid multipliers_;
    std::vector<std::int8_t> notCountedAnswers_;
};

} // namespace ubaspring::report
