/*
 * Gathers every log of a part into one array of compact QSO records, with one entrant per call.
 * add interns each QSO's calls and sections, keeps the first log of each own call, and appends its
 * QSOs together with their owner numbers. The entrant records its own range of those QSOs.
 * Prefixes are looked up only when first asked for, and cached by call number.
 */
#include "host/adjudication/contest_logs.h"

#include "facts/contest_rules.h"
#include "host/adjudication/log_reading.h"
#include "host/input_error.h"

#include <algorithm>

namespace ubaspring::adjudication {

ContestLogs::ContestLogs(PrefixLookup prefixOf) : prefixOf_(std::move(prefixOf)) {}

std::optional<std::size_t> ContestLogs::addLog(const std::filesystem::path& path) {
    return add(readLog(path));
}

std::optional<std::size_t> ContestLogs::add(ReadLog&& log) {
    // A log that was read with an error becomes an InputError for the caller.
    if (!log.error.empty()) {
        throw InputError(log.error);
    }
    const EntrantHeader& header = log.header;
    const std::filesystem::path& path = log.path;
    // reading_ and sectionVotes_ are scratch space reused for each log. There is one vote per
    // possible 8-bit section code.
    reading_.clear();
    sectionVotes_.assign(256, 0);
    // Calls and sections are interned before the duplicate check, so even a log that is left out
    // gives its calls numbers.
    for (ReadLog::Qso& qso : log.qsos) {
        LoggedQso record = qso.record;
        record.call = calls_.intern(qso.call);
        record.sentSection = sections_.intern(qso.sentSection);
        record.receivedSection = sections_.intern(qso.receivedSection);
        ++sectionVotes_[record.sentSection];
        reading_.push_back(record);
    }
    const CallId own = calls_.intern(header.ownCall);
    // A repeated call appends nothing and returns the first entrant's place.
    if (const std::int32_t earlier = entrantOf(own); earlier != kNoEntrant) {
        return static_cast<std::size_t>(earlier);
    }
    Entrant entrant;
    entrant.call = own;
    entrant.path = path;
    entrant.belgian = isBelgian(own);
    entrant.qrp = header.power == "QRP";
    entrant.first = static_cast<std::uint32_t>(qsos_.size());
    entrant.count = static_cast<std::uint32_t>(reading_.size());
    entrant.replay = std::move(log.replay);
    entrant.workedOrder = std::move(log.workedOrder);
    if (entrant.belgian) {
        // The header's location when it names a section, else the section the log sends most.
        const std::uint8_t located = sections_.intern(header.location);
        if (sections_.isUbaSection(located)) {
            entrant.section = located;
        } else {
            // Ending at end() - 1 leaves code 255 out of the vote. max_element returns the first
            // of equal counts, so a tie goes to the lower code. If no QSO voted, the section stays
            // kNoSection.
            const auto most = std::max_element(sectionVotes_.begin(), sectionVotes_.end() - 1);
            if (*most > 0) {
                entrant.section = static_cast<std::uint8_t>(most - sectionVotes_.begin());
            }
        }
    }
    // qsos_ and owners_ grow by the same count, so ownerOf(q) stays aligned with qsos()[q].
    qsos_.insert(qsos_.end(), reading_.begin(), reading_.end());
    owners_.insert(owners_.end(), reading_.size(), static_cast<std::uint32_t>(entrants_.size()));
    // New calls get kNoEntrant, so entrantOf can index any number below the size.
    if (entrantOfCall_.size() < calls_.size()) {
        entrantOfCall_.resize(calls_.size(), kNoEntrant);
    }
    entrantOfCall_[own] = static_cast<std::int32_t>(entrants_.size());
    entrants_.push_back(std::move(entrant));
    return std::nullopt;
}

const std::string& ContestLogs::prefixOf(CallId call) {
    // Both caches grow to cover every call interned so far. prefixKnown_ marks entries already
    // looked up, since an empty prefix can be a real answer.
    if (prefixKnown_.size() <= call) {
        prefixKnown_.resize(calls_.size(), 0);
        prefixes_.resize(calls_.size());
    }
    if (prefixKnown_[call] == 0) {
        prefixes_[call] = prefixOf_(calls_.text(call));
        prefixKnown_[call] = 1;
    }
    return prefixes_[call];
}

bool ContestLogs::isBelgian(CallId call) {
    return prefixOf(call) == stats::rules::kBelgianPrefix;
}

} // namespace ubaspring::adjudication
