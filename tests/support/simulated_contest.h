#pragma once

// A contest part of our own making that knows the truth: stations of one part operating over
// its four hours, each QSO logged by both sides with serials and sections, errors injected at
// known rates, and the verdict each logged QSO deserves kept beside the logs. Tests and the
// benchmarks share it (the benchmarks compile this file as they compile the plug-in loader).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace stats::test {

struct ContestSimulation {
    std::uint64_t seed = 1;
    std::size_t stations = 200;       // that operate the whole part
    std::size_t qsosPerStation = 100; // on average, over the four hours
    double foreignShare = 0.3;
    double qrpShare = 0.1;           // of the Belgian stations
    double silentShare = 0.1;        // stations that send no log
    std::size_t casualStations = 20; // work two or three stations, send no log
    double foreignPairShare = 0.02;  // of a foreign station's QSOs, with another foreign one
    double outsideHoursShare = 0.003;
    double dupeShare = 0.01; // QSOs made a second time later in the part
    // Errors, each per logged side of a QSO.
    double callError = 0.02;        // the worked call miscopied by one character
    double serialError = 0.02;      // the received serial miscopied by one character
    double sectionError = 0.02;     // another section copied from a Belgian station
    double missingError = 0.02;     // per QSO: one of the two sides does not log it
    double clockOffsetShare = 0.05; // stations whose clock is off: most by 1 to 3 minutes, a
                                    // tenth of them by 10 to 29
};

struct SimulatedContest {
    std::size_t logs = 0;     // files written
    std::size_t qsoLines = 0; // QSO lines in them
    std::size_t bytes = 0;
};

// Writes one Cabrillo file per station that sends its log into logs, and the verdict each of
// their QSO lines deserves into truth, as CSV with the columns of verdicts.csv.
SimulatedContest simulateContest(const ContestSimulation& simulation,
                                 const std::filesystem::path& logs,
                                 const std::filesystem::path& truth);

} // namespace stats::test
