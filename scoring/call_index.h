#pragma once

#include "facts/contest_rules.h"
#include "scoring/chunked_array.h"
#include "scoring/hash_slots.h"
#include "scoring/qso_record.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace stats {

// The contest log's index by callsign: for each call and band, per mode, the newest record of
// that call, band and mode (the records link on to the older ones) and how many there are.
//
// The call check asks whether a call has records on a band for every key the operator types,
// mostly about calls that are not in the log. A bit array four times the table's number of slots,
// small enough to stay in the caches when the table does not, tells at once that most of those
// are not in it (two bits of one word stand for each key). Otherwise the table itself answers,
// without a visit to the entries or the texts for calls of up to eight characters: each slot
// holds, beside the hash, the call's first eight bytes, the band and whether the entry has
// records.
class CallIndex {
  public:
    struct Entry {
        const char* call;
        std::uint32_t callLength;
        std::uint8_t band;
        std::array<std::uint32_t, rules::kModes.size()> newest;
        std::array<std::uint32_t, rules::kModes.size()> count;

        std::string_view callText() const { return {call, callLength}; }
        bool hasRecords() const { return count[0] + count[1] + count[2] > 0; }
    };

    const Entry* find(std::string_view call, std::uint8_t band) const {
        const Slot* slot = findSlot(Key(call, band));
        return slot == nullptr ? nullptr : &entries_[slot->entry()];
    }
    Entry* find(std::string_view call, std::uint8_t band) {
        const Slot* slot = findSlot(Key(call, band));
        return slot == nullptr ? nullptr : &entries_[slot->entry()];
    }

    // The entry of call on band for a record about to be added to it, made when there is none
    // yet. The call's characters must stay where they are as long as the index holds them.
    Entry& entryForNewRecord(std::string_view call, std::uint8_t band);

    // Whether the call has records on the band, in any mode.
    bool hasRecords(std::string_view call, std::uint8_t band) const {
        const Slot* slot = findSlot(Key(call, band));
        return slot != nullptr && (slot->tag & kHasRecords) != 0;
    }
    // Starts loading the slot where a search for call on band begins, so that the work done
    // before the search overlaps the wait for memory.
    void prefetch(std::string_view call, std::uint8_t band) const {
        if (!slots_.empty()) {
            const std::uint32_t hash = hashText(call, band);
            __builtin_prefetch(&filter_[filterWord(hash)]);
            __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        }
    }
    // To be called when the last record of an entry was removed.
    void lastRecordRemoved(const Entry& entry);

    void clear() {
        slots_.clear();
        filter_.clear();
        used_ = 0;
        entries_.clear();
    }

  private:
    // A slot's tag: the entry's number, the band, whether the call is longer than eight
    // characters and whether the entry has records.
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::uint32_t kHasRecords = 1U << 31;
    static constexpr std::uint32_t kLongCall = 1U << 30;
    static constexpr int kBandShift = 28;
    static constexpr std::uint32_t kEntryMask = (1U << kBandShift) - 1;

    struct Key {
        Key(std::string_view text, std::uint8_t bandIndex)
            : call(text), band(bandIndex), hash(hashText(text, bandIndex)) {
            if (!text.empty()) {
                std::memcpy(&head, text.data(), text.size() < 8 ? text.size() : 8);
            }
        }
        std::string_view call;
        std::uint8_t band;
        std::uint32_t hash;
        std::uint64_t head = 0; // the first eight bytes, zero after a shorter call
    };

    struct Slot {
        std::uint32_t hash;
        std::uint32_t tag; // kEmpty, or entry number + 1 with the band and the flags
        std::uint64_t head;

        std::uint32_t entry() const { return (tag & kEntryMask) - 1; }
    };

    // Host texts never hold a zero byte, so two calls of up to eight characters are equal when
    // their zero-padded heads are; a longer one is compared whole.
    bool matches(const Slot& slot, const Key& key) const {
        return slot.hash == key.hash && slot.head == key.head &&
               ((slot.tag >> kBandShift) & 3U) == key.band &&
               ((slot.tag & kLongCall) != 0) == (key.call.size() > 8) &&
               (key.call.size() <= 8 || entries_[slot.entry()].callText() == key.call);
    }

    // The word of the bit array that stands for a hash, and the two bits in it.
    std::size_t filterWord(std::uint32_t hash) const {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(hash * 0x9E3779B1U) * filter_.size()) >> 32);
    }
    static std::uint64_t filterBits(std::uint32_t hash) {
        return std::uint64_t{1} << (hash >> 26) | std::uint64_t{1} << ((hash >> 20) & 63U);
    }

    const Slot* findSlot(const Key& key) const {
        if (slots_.empty()) {
            return nullptr;
        }
        const std::uint64_t bits = filterBits(key.hash);
        if ((filter_[filterWord(key.hash)] & bits) != bits) {
            return nullptr; // never stored
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = key.hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.tag == kEmpty) {
                return nullptr;
            }
            if (matches(slot, key)) {
                return &slot;
            }
        }
    }
    void place(const Slot& slot);

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> filter_; // four bits per slot
    std::size_t used_ = 0;
    ChunkedArray<Entry> entries_;
};

} // namespace stats
