#include "host/report/report_recorder.h"

#include "host/contest_replay.h"

namespace ubaspring::report {

ReportRecorder::ReportRecorder(ResultRequest result, CallCheck check, bool belgianOwnStation,
                               stats::rules::Edition edition)
    : result_(std::move(result)), check_(std::move(check)), belgian_(belgianOwnStation),
      edition_(edition) {}

ReportRecorder::ReportRecorder(StatsPlugin& plugin, bool belgianOwnStation,
                               stats::rules::Edition edition)
    : ReportRecorder(
          [&plugin] {
              // With no Cabrillo output asked for, GetResult0 writes nothing through its argument.
              int unused = 0;
              return std::string(plugin.GetResult0(&unused));
          },
          [&plugin](const std::string& call, const std::string& band, const std::string& exchange,
                    const std::string& prefix) {
              return checkCall(plugin, call, band, exchange, prefix);
          },
          belgianOwnStation, edition) {}

void ReportRecorder::afterQso(const QsoFields& qso, int answer) {
    const bool stored = answer != 0;
    if (stored && belgian_) {
        prefixes_.add(qso.prefix, qso.band);
    }
    last_ = readResultTable(result_());
    timeline_.record(qso.time, qso.band, stored, last_);
}

void ReportRecorder::afterReplay() {
    const std::vector<ResultRow> bands = last_ ? last_->bands : std::vector<ResultRow>();
    if (!belgian_) {
        multipliers_ = sectionGrid(check_, bands);
    } else if (edition_ == stats::rules::Edition::Published2024) {
        multipliers_ = sectionAndCountryGrid(check_, bands, prefixes_);
    } else {
        multipliers_ = prefixGrid(check_, bands, prefixes_);
    }
}

ContestReport ReportRecorder::finish(ReportHeader header, std::string resultText,
                                     std::string_view errorLog) {
    ContestReport report;
    header.belgian = belgian_;
    header.publishedRules = edition_ == stats::rules::Edition::Published2024;
    report.header = std::move(header);
    report.result = readResultTable(resultText);
    report.resultText = std::move(resultText);
    report.multipliers = std::move(multipliers_);
    report.timeline = std::move(timeline_);
    report.findings = groupFindings(errorLogLines(errorLog));
    return report;
}

} // namespace ubaspring::report
