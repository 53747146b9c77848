#pragma once

#include "scoring/chunked_array.h"
#include "scoring/contest_rules.h"
#include "scoring/hash_slots.h"
#include "scoring/qso_record.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace stats {

// The contest log's index by callsign: for each call and band, per mode, the newest record of
// that call, band and mode (the records link on to the older ones) and how many there are.
class CallIndex {
  public:
    struct Entry {
        const char* call;
        std::uint32_t callLength;
        std::uint8_t band;
        std::array<std::uint32_t, rules::kModes.size()> newest;
        std::array<std::uint32_t, rules::kModes.size()> count;

        std::string_view callText() const { return {call, callLength}; }
        bool anyMode() const { return count[0] + count[1] + count[2] > 0; }
    };

  private:
    // Whether the entry at a place of the table is that of call on band.
    struct Matcher {
        const CallIndex* index;
        std::string_view call;
        std::uint8_t band;
        bool operator()(std::uint32_t at) const {
            const Entry& e = index->entries_[at];
            return e.band == band && e.callText() == call;
        }
    };
    Matcher matcher(std::string_view call, std::uint8_t band) const { return {this, call, band}; }

  public:
    const Entry* find(std::string_view call, std::uint8_t band) const {
        const std::uint32_t at = slots_.find(hashText(call, band), matcher(call, band));
        return at == HashSlots::kNone ? nullptr : &entries_[at];
    }
    Entry* find(std::string_view call, std::uint8_t band) {
        return const_cast<Entry*>(std::as_const(*this).find(call, band));
    }

    // The entry of call on band, made empty when there is none yet. The call's characters must
    // stay where they are as long as the index holds them.
    Entry& entry(std::string_view call, std::uint8_t band) {
        const std::uint32_t hash = hashText(call, band);
        const std::uint32_t at = slots_.find(hash, matcher(call, band));
        if (at != HashSlots::kNone) {
            return entries_[at];
        }
        slots_.insert(hash, static_cast<std::uint32_t>(entries_.size()));
        return entries_.push_back({call.data(),
                                   static_cast<std::uint32_t>(call.size()),
                                   band,
                                   {kNoRecord, kNoRecord, kNoRecord},
                                   {0, 0, 0}});
    }

    void clear() {
        slots_.clear();
        entries_.clear();
    }

  private:
    HashSlots slots_;
    ChunkedArray<Entry> entries_;
};

} // namespace stats
