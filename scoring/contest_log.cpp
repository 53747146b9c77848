/*
 * Stores QSO records and keeps the per-band tallies in step with them. append copies the record's
 * texts into one block, links the record ahead of older ones of the same call, band and mode
 * through the call index, and marks it a dupe when such a record exists; only records that are not
 * dupes and have a call enter the score. remove unlinks a record, lets the next oldest count when
 * the counted one goes, and marks it removed. Once at least 1024 records are removed and at least
 * count(), the log is rebuilt.
 */
#include "scoring/contest_log.h"

#include <cstring>
#include <utility>

namespace stats {
namespace {

// Compacting a small log saves nothing worth the copy.
constexpr std::size_t kFewestRemovedToCompact = 1024;

// Counts one more or one fewer of a value; distinct follows the number of values counted.
void adjust(std::uint32_t& count, int delta, std::uint32_t& distinct) {
    // distinct changes only when a count passes through zero: two QSOs with one prefix raise it to
    // 1 once, and removing both brings it back to 0.
    if (delta > 0) {
        distinct += count++ == 0 ? 1 : 0;
    } else {
        distinct -= --count == 0 ? 1 : 0;
    }
}

} // namespace

std::uint32_t ContestLog::append(const NewQso& qso) {
    const auto number = static_cast<std::uint32_t>(records_.size());
    CInfo record;
    const std::size_t textBytes =
        qso.call.size() + qso.exchangeReceived.size() + qso.exchangeSent.size();
    // The call, received exchange and sent exchange lie back to back in one block; the three
    // lengths below find each text again.
    char* texts = texts_.allocate(textBytes);
    record.texts = texts;
    for (const std::string_view text : {qso.call, qso.exchangeReceived, qso.exchangeSent}) {
        if (!text.empty()) {
            std::memcpy(texts, text.data(), text.size());
            texts += text.size();
        }
    }
    record.callLength = static_cast<std::uint32_t>(qso.call.size());
    record.exchangeReceivedLength = static_cast<std::uint32_t>(qso.exchangeReceived.size());
    record.exchangeSentLength = static_cast<std::uint32_t>(qso.exchangeSent.size());
    record.dxccPrefix = prefixes_.intern(qso.dxccPrefix);
    record.rstSent = reports_.intern(qso.rstSent);
    record.rstReceived = reports_.intern(qso.rstReceived);
    record.frequencyKhz = qso.frequencyKhz;
    record.timeDays = qso.time.m_dt;
    record.timeStatus = qso.time.m_status;
    record.band = static_cast<std::uint8_t>(qso.band);
    record.mode = static_cast<std::uint8_t>(qso.mode);
    record.section = qso.section;

    // record.call() reads the copy just made, so the index keeps a pointer into the log's own text
    // and not into the host's buffer.
    CallIndex::Entry& entry = index_.entryForNewRecord(record.call(), record.band);
    // Example: a third QSO of the same call, band and mode finds 2 earlier, is flagged a dupe and
    // append returns 2.
    const std::uint32_t earlier = entry.count[qso.mode];
    record.olderSameQso = entry.newest[qso.mode];
    record.flags = earlier > 0 ? CInfo::kDupe : 0;
    entry.newest[qso.mode] = number;
    ++entry.count[qso.mode];

    const CInfo& stored = records_.push_back(record);
    bands_[qso.band].worked = true;
    // Every record counts in the record tallies, but only the oldest of its call, band and mode
    // counts toward the score.
    tallyRecord(stored, +1);
    if (!stored.isDupe()) {
        tallyCounted(stored, +1);
    }
    return earlier;
}

void ContestLog::remove(std::uint32_t number) {
    CInfo& record = records_[number];
    CallIndex::Entry& entry = *index_.find(record.call(), record.band);
    // Unlink the record from its call, band and mode; newer is the record after it in log order.
    std::uint32_t newer = kNoRecord;
    // The chain runs from newest to oldest; when the loop stops, newer is the record just after
    // this one.
    for (std::uint32_t at = entry.newest[record.mode]; at != number;
         at = records_[at].olderSameQso) {
        newer = at;
    }
    if (newer == kNoRecord) {
        entry.newest[record.mode] = record.olderSameQso;
    } else {
        records_[newer].olderSameQso = record.olderSameQso;
    }
    // The index entry covers all modes, so its flag clears only when no mode has records left.
    if (--entry.count[record.mode] == 0 && !entry.hasRecords()) {
        index_.lastRecordRemoved(entry);
    }

    tallyRecord(record, -1);
    if (!record.isDupe()) {
        tallyCounted(record, -1);
        // It was the oldest of its QSO: the next oldest counts now.
        if (newer != kNoRecord) {
            // Example: with A counted and B and C dupes, removing A makes B counted while C stays
            // a dupe.
            records_[newer].flags &= static_cast<std::uint8_t>(~CInfo::kDupe);
            tallyCounted(records_[newer], +1);
        }
    }
    // The record stays in place, flagged, so the numbers of the other records keep pointing at the
    // right ones.
    record.flags |= CInfo::kRemoved;
    ++removed_;
    compactWhenWorthIt();
}

void ContestLog::empty() {
    *this = ContestLog();
}

bool ContestLog::callOnBand(std::string_view call, std::size_t band) const {
    if (band >= kBandCount) {
        return false;
    }
    return index_.hasRecords(call, static_cast<std::uint8_t>(band));
}

std::uint32_t ContestLog::recordsWithPrefix(std::string_view prefix, std::size_t band) const {
    return band < kBandCount ? prefixCount(bands_[band].recordsByPrefix, prefix) : 0;
}

std::uint32_t ContestLog::countedWithPrefix(std::string_view prefix, std::size_t band) const {
    return band < kBandCount ? prefixCount(bands_[band].countedByPrefix, prefix) : 0;
}

std::uint32_t ContestLog::prefixCount(const PrefixCounts& counts, std::string_view prefix) const {
    const std::uint32_t id = prefixes_.find(prefix);
    // A band's vectors grow only when a record on it is tallied, so a prefix interned later has an
    // id past their end and reads as 0.
    return id < counts.size() ? counts[id] : 0; // a band's counts end at its last prefix
}

void ContestLog::tallyRecord(const CInfo& record, int delta) {
    BandTally& tally = bands_[record.band];
    // tallyCounted indexes countedByPrefix without a check; it only runs for records already
    // tallied here.
    if (tally.recordsByPrefix.size() < prefixes_.size()) {
        tally.recordsByPrefix.resize(prefixes_.size());
        tally.countedByPrefix.resize(prefixes_.size());
    }
    // A delta of -1 wraps to 2^32 - 1, so the unsigned addition subtracts one.
    tally.records += static_cast<std::uint32_t>(delta);
    tally.recordsByPrefix[record.dxccPrefix] += static_cast<std::uint32_t>(delta);
}

void ContestLog::tallyCounted(const CInfo& record, int delta) {
    if (record.callLength == 0) {
        return; // a record without a call never counts
    }
    BandTally& tally = bands_[record.band];
    tally.score.qsos += static_cast<std::uint32_t>(delta);
    adjust(tally.countedByPrefix[record.dxccPrefix], delta, tally.score.prefixes);
    if (record.section != kNoSection) {
        adjust(tally.countedBySection[record.section], delta, tally.score.sections);
        // The published-rules sections count only the sections those rules accept for this call.
        if (rules::publishedAcceptsSection(SectionTable[record.section], record.call())) {
            adjust(tally.countedByPublishedSection[record.section], delta,
                   tally.score.publishedSections);
        }
    }
}

void ContestLog::compactWhenWorthIt() {
    // Example: 1500 removed against 1400 live compacts; 1000 removed never does, however small the
    // log.
    if (removed_ < kFewestRemovedToCompact || removed_ < count()) {
        return;
    }
    ContestLog compacted;
    // Appending to a new log rebuilds the index, the dupe flags and every tally from scratch.
    forEach([&](const CInfo& record) {
        compacted.append({record.call(), record.band, record.mode, prefixText(record),
                          rstSentText(record), rstReceivedText(record), record.exchangeReceived(),
                          record.exchangeSent(), record.section, record.frequencyKhz,
                          record.time()});
    });
    for (std::size_t band = 0; band < kBandCount; ++band) {
        // A band worked only by removed records would otherwise lose its worked flag in the
        // rebuilt log.
        compacted.bands_[band].worked = bands_[band].worked;
    }
    *this = std::move(compacted);
}

} // namespace stats
