#pragma once

#include "facts/contest_rules.h"
#include "facts/rules_edition.h"
#include "facts/section_table.h"
#include "scoring/call_index.h"
#include "scoring/chunked_array.h"
#include "scoring/qso_record.h"
#include "scoring/text_arena.h"
#include "scoring/text_pool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace stats {

// A QSO as intake hands it to the log; the log keeps copies of its texts.
struct NewQso {
    std::string_view call;
    std::size_t band = 0; // index in rules::kBands
    std::size_t mode = 0; // index in rules::kModes
    std::string_view dxccPrefix;
    std::string_view rstSent;
    std::string_view rstReceived;
    std::string_view exchangeReceived;
    std::string_view exchangeSent;
    std::uint8_t section = kNoSection;
    std::int32_t frequencyKhz = 0;
    COleDateTime time{};
};

// What the result shows of one band: the QSOs that count (not duplicates, with a call) and the
// distinct multipliers among them, of every kind either edition of the rules asks for, so that
// the result of either edition is at hand whichever edition the QSOs were logged under.
struct BandScore {
    std::uint32_t qsos = 0;
    std::uint32_t prefixes = 0;          // distinct prefixes, "ON" and the empty one included
    std::uint32_t sections = 0;          // distinct acceptable sections
    std::uint32_t publishedSections = 0; // distinct sections the published rules accept
};

// The contest log: records in logging order, the oldest first, kept contiguous; a removed record
// is marked and skipped until the log is compacted. Beside the records it keeps an index by
// callsign and, per band, running tallies of what intake, the call check and the result ask
// about, kept up to date by every append and removal, so that none of those questions walks
// the log.
//
// Within the records of one call, band and mode the oldest counts and every later one is a
// duplicate: intake marks a record a duplicate when an earlier one is there, and when the
// counting record is removed the next oldest counts in its place.
class ContestLog {
  public:
    static constexpr std::size_t kBandCount = rules::kBands.size();

    // Appends a record; returns how many earlier records have its call, band and mode.
    std::uint32_t append(const NewQso& qso);

    // Calls visit(number, record) for each record of this call, band and mode, the newest first.
    template <typename Visit>
    void forEachSameQso(std::string_view call, std::size_t band, std::size_t mode,
                        Visit visit) const {
        const CallIndex::Entry* entry = index_.find(call, static_cast<std::uint8_t>(band));
        if (entry == nullptr) {
            return;
        }
        for (std::uint32_t at = entry->newest[mode]; at != kNoRecord;
             at = records_[at].olderSameQso) {
            visit(at, records_[at]);
        }
    }

    // Takes the record with this number out of the log; the others keep their order. Numbers
    // of records are valid until the log next changes.
    void remove(std::uint32_t number);

    // Removes every record and releases the storage; no band is worked any more.
    void empty();

    // Calls visit(record) for every record, in log order.
    template <typename Visit> void forEach(Visit visit) const {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (!records_[i].isRemoved()) {
                visit(records_[i]);
            }
        }
    }

    std::size_t count() const { return records_.size() - removed_; }

    // A band on which a QSO was logged since the log was last emptied, even if it was removed
    // again.
    bool bandWorked(std::size_t band) const { return bands_[band].worked; }
    const BandScore& score(std::size_t band) const { return bands_[band].score; }

    // What the call check asks about the records of a band. The prefix is compared as stored.
    // A band that is not a contest band (rules::kNotListed) holds no record.
    bool callOnBand(std::string_view call, std::size_t band) const;
    // Starts loading the index's place for call on band, so that work done meanwhile (intake
    // opens its files) overlaps the wait for memory.
    void prefetchCall(std::string_view call, std::size_t band) const {
        if (band < kBandCount) {
            index_.prefetch(call, static_cast<std::uint8_t>(band));
        }
    }
    std::uint32_t recordsOnBand(std::size_t band) const {
        return band < kBandCount ? bands_[band].records : 0;
    }
    std::uint32_t recordsWithPrefix(std::string_view prefix, std::size_t band) const;
    // Among the records that the result counts on the band; under the published rules a section
    // counts only when those rules accept it.
    std::uint32_t countedWithSection(std::size_t section, std::size_t band,
                                     rules::Edition edition) const {
        if (band >= kBandCount) {
            return 0;
        }
        const BandTally& tally = bands_[band];
        return edition == rules::Edition::Published2024 ? tally.countedByPublishedSection[section]
                                                        : tally.countedBySection[section];
    }
    std::uint32_t countedWithPrefix(std::string_view prefix, std::size_t band) const;

    std::string_view prefixText(const CInfo& record) const {
        return prefixes_.text(record.dxccPrefix);
    }
    std::string_view rstSentText(const CInfo& record) const {
        return reports_.text(record.rstSent);
    }
    std::string_view rstReceivedText(const CInfo& record) const {
        return reports_.text(record.rstReceived);
    }

  private:
    using SectionCounts = std::array<std::uint32_t, SectionTable.size()>;
    using PrefixCounts = std::vector<std::uint32_t>; // by prefix number

    struct BandTally {
        bool worked = false;
        std::uint32_t records = 0; // on the band, duplicates and records without a call included
        PrefixCounts recordsByPrefix;
        BandScore score;
        PrefixCounts countedByPrefix; // among counted records
        SectionCounts countedBySection{};
        SectionCounts countedByPublishedSection{};
    };

    // A prefix's count in one of a band's tallies by prefix; 0 for a prefix never logged.
    std::uint32_t prefixCount(const PrefixCounts& counts, std::string_view prefix) const;
    // Adds (+1) or takes away (-1) a record's share of the tallies, and of the score when it
    // counts.
    void tallyRecord(const CInfo& record, int delta);
    void tallyCounted(const CInfo& record, int delta);
    // A copy of the log without its removed records, once they outnumber the others.
    void compactWhenWorthIt();

    ChunkedArray<CInfo> records_;
    std::size_t removed_ = 0;
    TextArena texts_;
    TextPool prefixes_;
    TextPool reports_;
    CallIndex index_;
    std::array<BandTally, kBandCount> bands_;
};

} // namespace stats
