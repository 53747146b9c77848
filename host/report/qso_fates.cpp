/*
 * Works out each QSO's fate in three passes over the replayed timeline. First, every QSO gets a
 * fate from whether it was stored and from its call check. Then, when the size of err.txt matches
 * the ends the timeline recorded, each finding's line is mapped to the QSO whose part of err.txt
 * holds it, and the first finding of a QSO overrides that QSO's fate. Last, each duplicate is
 * linked to the earliest counting QSO with the same call, band and mode.
 */
#include "host/report/qso_fates.h"

#include "host/report/multiplier_grid.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace ubaspring::report {
namespace {

Fate fateOf(FindingKind kind, bool stored) {
    switch (kind) {
    case FindingKind::Duplicate:
        return Fate::Duplicate;
    case FindingKind::BadSection:
        return Fate::SectionNotAcceptable;
    case FindingKind::NotBelgianStation:
        return Fate::NotCounted;
    // Any other kind keeps only the stored flag, so a stored QSO whose call check answered new
    // multiplier drops back to Counted.
    default:
        return stored ? Fate::Counted : Fate::Rejected;
    }
}

std::string sameQsoKey(const ContestTimeline& timeline, const ContestTimeline::Qso& qso) {
    // Fields are joined with NUL bytes, so different call and band texts cannot run together into
    // equal keys.
    std::string key(timeline.text(qso, ContestTimeline::Call));
    key += '\0';
    key += timeline.bands()[qso.band];
    key += '\0';
    key += timeline.text(qso, ContestTimeline::Mode);
    return key;
}

// The start of each line of err.txt, by line number from 1.
std::vector<std::uint64_t> lineStarts(std::string_view bytes) {
    std::vector<std::uint64_t> starts = {0, 0};
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos && at + 1 < bytes.size();
         at = bytes.find('\n', at + 1)) {
        starts.push_back(at + 1);
    }
    return starts;
}

} // namespace

QsoFates qsoFates(const ContestTimeline& timeline, const Findings& findings,
                  std::string_view errorLog) {
    const auto& qsos = timeline.qsos();
    QsoFates fates;
    fates.qsos.resize(qsos.size());
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        fates.qsos[i].fate = !qsos[i].stored                   ? Fate::Rejected
                             : qsos[i].check == kNewMultiplier ? Fate::NewMultiplier
                                                               : Fate::Counted;
    }
    for (std::size_t g = 0; g < kFindingKinds; ++g) {
        fates.findingQsos[g].assign(findings.groups[g].findings.size(), kNoQso);
    }
    // The findings are tied to QSOs only when err.txt grew, QSO by QSO, to the bytes read back.
    const std::optional<std::uint64_t> start = timeline.errorLogStart();
    // With no QSOs, the log must not have grown since the start at all: a start of 300 needs a log
    // of exactly 300 bytes.
    fates.linked = start && (qsos.empty() ? *start : qsos.back().errorLogEnd) == errorLog.size();
    if (!fates.linked) {
        return fates;
    }
    const std::vector<std::uint64_t> starts = lineStarts(errorLog);
    for (std::size_t g = 0; g < kFindingKinds; ++g) {
        const FindingGroup& group = findings.groups[g];
        for (std::size_t f = 0; f < group.findings.size(); ++f) {
            const std::size_t line = group.findings[f].line;
            // Lines that do not exist, or that were written before the replay began, belong to no
            // QSO.
            if (line >= starts.size() || starts[line] < *start) {
                continue;
            }
            // The QSO whose AddData0 wrote the line: the first whose err.txt ends after it.
            const auto owner =
                std::upper_bound(qsos.begin(), qsos.end(), starts[line],
                                 [](std::uint64_t at, const ContestTimeline::Qso& qso) {
                                     return at < qso.errorLogEnd;
                                 });
            // upper_bound needs errorLogEnd never to fall along the timeline. With ends 120 and
            // 200, a line starting at 150 goes to the second QSO, and one starting at 200 or later
            // goes to none and is skipped here.
            if (owner == qsos.end()) {
                continue;
            }
            const auto index = static_cast<std::uint32_t>(owner - qsos.begin());
            fates.findingQsos[g][f] = index;
            QsoFate& fate = fates.qsos[index];
            // Every finding records its QSO, but only the first one met (in group order, then
            // index order) sets the QSO's fate and finding link.
            if (fate.finding == kNoQso) {
                fate.group = static_cast<std::uint8_t>(g);
                fate.finding = static_cast<std::uint32_t>(f);
                fate.fate = fateOf(group.kind, owner->stored);
            }
        }
    }
    // Each duplicate's earlier QSO: the first of its call, band and mode that counted.
    std::unordered_map<std::string, std::uint32_t> wanted;
    for (std::size_t i = 0; i < qsos.size(); ++i) {
        if (fates.qsos[i].fate == Fate::Duplicate) {
            // Only the keys of duplicates are collected, so the second pass looks up nothing else.
            wanted.emplace(sameQsoKey(timeline, qsos[i]), kNoQso);
        }
    }
    if (!wanted.empty()) {
        for (std::size_t i = 0; i < qsos.size(); ++i) {
            QsoFate& fate = fates.qsos[i];
            // A QSO that neither counts nor is a duplicate can never be the earlier QSO.
            if (!fate.counts() && fate.fate != Fate::Duplicate) {
                continue;
            }
            const auto found = wanted.find(sameQsoKey(timeline, qsos[i]));
            if (found == wanted.end()) {
                continue;
            }
            // Going in timeline order, a duplicate gets the first counting QSO with its key seen
            // so far, or kNoQso when none came before it.
            if (fate.fate == Fate::Duplicate) {
                fate.earlier = found->second;
            } else if (found->second == kNoQso) {
                found->second = static_cast<std::uint32_t>(i);
            }
        }
    }
    return fates;
}

} // namespace ubaspring::report
