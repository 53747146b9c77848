#pragma once

// Gathers the report while the log is replayed: after each QSO the plug-in's result, after the
// replay its call check about every multiplier, at the end its final result and err.txt.

#include "facts/rules_edition.h"
#include "host/qso_fields.h"
#include "host/report/contest_report.h"
#include "host/stats_plugin.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ubaspring::report {

class ReportRecorder {
  public:
    using ResultRequest = std::function<std::string()>;

    // result: the plug-in's result text now; check: its call check; edition: the rules in force.
    ReportRecorder(ResultRequest result, CallCheck check, bool belgianOwnStation,
                   stats::rules::Edition edition = stats::rules::Edition::Classic);
    // The plug-in's own GetResult0 and CheckCall0.
    ReportRecorder(StatsPlugin& plugin, bool belgianOwnStation,
                   stats::rules::Edition edition = stats::rules::Edition::Classic);

    // After AddData0 of one QSO, with its answer (1 stored, 0 rejected).
    void afterQso(const QsoFields& qso, int answer);
    // After the last QSO, while the plug-in holds the whole log: asks for the multipliers.
    void afterReplay();
    // The page's content, with the final result text and the bytes of err.txt.
    ContestReport finish(ReportHeader header, std::string resultText, std::string_view errorLog);

  private:
    ResultRequest result_;
    CallCheck check_;
    bool belgian_;
    stats::rules::Edition edition_;
    ContestTimeline timeline_;
    StoredPrefixes prefixes_;
    std::optional<ResultTable> last_;
    MultiplierGrid multipliers_;
};

} // namespace ubaspring::report
