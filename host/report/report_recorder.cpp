#include "host/report/report_recorder.h"

#include "host/contest_replay.h"

namespace ubaspring::report {

ReportRecorder::ReportRecorder(ResultRequest result, CallCheck check, bool belgianOwnStation)
    : result_(std::move(result)), check_(std::move(check)), belgian_(belgianOwnStation) {}

ReportRecorder::ReportRecorder(StatsPlugin& plugin, bool belgianOwnStation)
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
          belgianOwnStation) {}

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
    multipliers_ = belgian_ ? prefixGrid(check_, bands, prefixes_) : sectionGrid(check_, bands);
}

ContestReport ReportRecorder::finish(ReportHeader header, std::string resultText,
                                     std::string_view errorLog) {
    ContestReport report;
    header.belgian = belgian_;
    report.header = std::move(header);
    report.result = readResultTable(resultText);
    report.resultText = std::move(resultText);
    report.multipliers = std::move(multipliers_);
    report.timeline = std::move(timeline_);
    report.findings = groupFindings(errorLogLines(errorLog));
    return report;
}

} // namespace ubaspring::report
