#pragma once

// What became of each QSO of the replay, from the plug-in's own answers: whether AddData0 stored
// it, the lines it added to err.txt (each finding is tied to the QSO whose AddData0 wrote it, by
// the size of err.txt after each QSO), and its call check before it was added (a new
// multiplier). A duplicate is tied to the earlier QSO it repeats: the first stored QSO of the
// same call, band and mode that counted.

#include "host/report/contest_timeline.h"
#include "host/report/findings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ubaspring::report {

enum class Fate : std::uint8_t {
    Counted,
    NewMultiplier,        // counted, and its call check before it answered "new multiplier"
    Duplicate,            // stored, scores nothing
    SectionNotAcceptable, // counted: 3 points, no multiplier
    NotCounted,           // stored, scores nothing under the published rules
    Rejected,             // not stored
};

inline constexpr std::uint32_t kNoQso = static_cast<std::uint32_t>(-1);

struct QsoFate {
    Fate fate = Fate::Counted;
    std::uint32_t earlier = kNoQso; // a duplicate's earlier QSO
    std::uint8_t group = 0;         // the group of its first finding, when it has one
    std::uint32_t finding = kNoQso; // the index of its first finding in that group
    // Counted in the result's QSOs, points and rates.
    bool counts() const {
        return fate == Fate::Counted || fate == Fate::NewMultiplier ||
               fate == Fate::SectionNotAcceptable;
    }
};

struct QsoFates {
    std::vector<QsoFate> qsos; // by QSO of the timeline
    // The QSO of each finding, by group and index; kNoQso when it could not be told.
    std::array<std::vector<std::uint32_t>, kFindingKinds> findingQsos;
    // Whether the findings could be tied to their QSOs at all.
    bool linked = false;
};

// errorLog: the bytes of err.txt the findings were read from.
QsoFates qsoFates(const ContestTimeline& timeline, const Findings& findings,
                  std::string_view errorLog);

} // namespace ubaspring::report
