#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace stats::bench {

// The console table, then each goal of the plug-in as a ratio of two figures of the same run:
// an export to the floor of the file work it must do, or to itself on a smaller log. Figures are
// the medians of the repetitions (a single run's own figure without repetitions), by wall-clock
// time, which the goals are judged by, and by the thread's CPU time, which other programs on a
// busy machine disturb less. A ratio whose figures did not run (a filter left them out) is not
// shown.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    struct Figure {
        double wall = 0; // seconds per iteration
        double cpu = 0;
        std::map<std::string, double> counters;
    };
    const Figure* figure(const std::string& name) const;

    std::map<std::string, Figure> figures_;
    int repetitions_ = 1;
};

} // namespace stats::bench
