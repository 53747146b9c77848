#include "host/report/report_recorder.h"

#include "facts/contest_rules.h"
#include "host/contest_replay.h"

#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace ubaspring::report {
namespace {

// err.txt in the current folder, opened at the first question, once the contest has started it
// afresh; the plug-in appends to that file from then on, so its size after each QSO tells which
// lines the QSO added.
class ErrorLogFollower {
  public:
    ErrorLogFollower() = default;
    ~ErrorLogFollower() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ErrorLogFollower(const ErrorLogFollower&) = delete;
    ErrorLogFollower& operator=(const ErrorLogFollower&) = delete;

    std::optional<std::uint64_t> size() {
        if (fd_ < 0) {
            fd_ = ::open("err.txt", O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        }
        struct stat now {};
        if (fd_ < 0 || ::fstat(fd_, &now) != 0 || !S_ISREG(now.st_mode)) {
            return std::nullopt;
        }
        return static_cast<std::uint64_t>(now.st_size);
    }

  private:
    int fd_ = -1;
};

// Each multiplier worked gets the QSO that brought it: the first that counted with its code on
// the band while its call check answered "new multiplier".
void firstQsos(MultiplierGrid& grid, const ContestTimeline& timeline, const QsoFates& fates) {
    std::unordered_map<std::string, std::uint32_t> first;
    const auto& qsos = timeline.qsos();
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        if (fates.qsos[i].fate != Fate::NewMultiplier) {
            continue;
        }
        std::string key = timeline.bands()[qsos[i].band];
        key += '\0';
        key += multiplierCodeOf(grid, timeline.text(qsos[i], ContestTimeline::ExchangeReceived),
                                timeline.text(qsos[i], ContestTimeline::Prefix));
        first.try_emplace(std::move(key), static_cast<std::uint32_t>(i));
    }
    for (BandMultipliers& band : grid.bands) {
        for (MultiplierCell& cell : band.cells) {
            if (const auto found = first.find(band.band + '\0' + cell.code);
                found != first.end() && cell.worked()) {
                cell.firstQso = found->second;
            }
        }
    }
}

} // namespace

ReportRecorder::ReportRecorder(ResultRequest result, CallCheck check, ErrorLogSize errorLogSize,
                               bool belgianOwnStation, stats::rules::Edition edition)
    : result_(std::move(result)), check_(std::move(check)), errorLogSize_(std::move(errorLogSize)),
      belgian_(belgianOwnStation), edition_(edition) {}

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
          [follower = std::make_shared<ErrorLogFollower>()] { return follower->size(); },
          belgianOwnStation, edition) {}

void ReportRecorder::plan(const QsoFields& qso) {
    timeline_.plan(qso.time);
}

void ReportRecorder::beforeQso(const QsoFields& qso) {
    // Each call is followed by afterQso, so no QSO yet means the first call.
    if (timeline_.qsos().empty()) {
        timeline_.startErrorLog(errorLogSize_());
    }
    if (timeline_.pointDue(qso.time)) {
        last_ = readResultTable(result_());
        timeline_.recordPoint(last_);
    }
    pendingCheck_ = check_(qso.call, qso.band, qso.exchangeReceived, qso.prefix);
}

void ReportRecorder::afterQso(const QsoFields& qso, int answer) {
    const bool stored = answer != 0;
    if (stored && belgian_) {
        prefixes_.add(qso.prefix, qso.band);
    }
    timeline_.add(qso, pendingCheck_, stored, errorLogSize_());
    pendingCheck_ = -1;
}

void ReportRecorder::afterReplay() {
    if (!timeline_.qsos().empty()) {
        last_ = readResultTable(result_());
        timeline_.recordPoint(last_);
    }
    const std::vector<ResultRow> bands = last_ ? last_->bands : std::vector<ResultRow>();
    if (!belgian_) {
        multipliers_ = sectionGrid(check_, bands);
    } else if (edition_ == stats::rules::Edition::Published2024) {
        multipliers_ = sectionAndCountryGrid(check_, bands, prefixes_);
    } else {
        multipliers_ = prefixGrid(check_, bands, prefixes_);
    }
    // A QSO that added a line to err.txt, and whose call check did not answer "duplicate": would
    // its multiplier be new on its band, had it counted? The page asks it of the QSOs of the
    // findings alone.
    const auto& qsos = timeline_.qsos();
    notCountedAnswers_.assign(qsos.size(), -1);
    std::uint64_t before = timeline_.errorLogStart().value_or(0);
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        const ContestTimeline::Qso& qso = qsos[i];
        const bool finding = timeline_.errorLogStart() && qso.errorLogEnd > before;
        before = qso.errorLogEnd;
        // A band outside the contest carries no multiplier to ask about.
        if (finding && qso.check != kDuplicate &&
            stats::rules::isContestBand(timeline_.bands()[qso.band])) {
            notCountedAnswers_[i] = static_cast<std::int8_t>(
                askMultiplierOf(check_, timeline_.bands()[qso.band],
                                std::string(timeline_.text(qso, ContestTimeline::ExchangeReceived)),
                                std::string(timeline_.text(qso, ContestTimeline::Prefix))));
        }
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
    report.fates = qsoFates(report.timeline, report.findings, errorLog);
    report.notCountedAnswers = std::move(notCountedAnswers_);
    firstQsos(report.multipliers, report.timeline, report.fates);
    return report;
}

} // namespace ubaspring::report
