#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace stats {

// A 32-bit hash of a text, mixed with a small number (a band) that is part of the same key.
// Reads the text eight bytes at a time: callsigns and prefixes take one or two rounds.
inline std::uint32_t hashText(std::string_view text, std::uint64_t extra = 0) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    std::uint64_t h = (text.size() + (extra << 32)) * kMultiplier;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    if (at < text.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, text.size() - at);
        h = (h ^ word) * kMultiplier;
        h ^= h >> 29;
    }
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::uint32_t>(h >> 32);
}

// The lookup part of a hash table: open addressing with linear probing over stored hashes. The
// values are indexes into the caller's own array, which also holds the keys: the caller says
// whether an index holds the key looked for. Entries are never taken out; the caller rebuilds
// the table to forget some.
class HashSlots {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // The value stored under hash whose key matches, or kNone.
    template <typename Matches> std::uint32_t find(std::uint32_t hash, Matches matches) const {
        if (slots_.empty()) {
            return kNone;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.value == kNone) {
                return kNone;
            }
            if (slot.hash == hash && matches(slot.value)) {
                return slot.value;
            }
        }
    }

    // Stores value under hash; the caller has made sure that its key is not there yet.
    void insert(std::uint32_t hash, std::uint32_t value) {
        // At most half the slots are used, so that a search ends within a slot or two.
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        place(hash, value);
        ++used_;
    }

    void clear() {
        slots_.clear();
        used_ = 0;
    }

  private:
    struct Slot {
        std::uint32_t hash;
        std::uint32_t value;
    };

    void place(std::uint32_t hash, std::uint32_t value) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].value != kNone) {
            at = (at + 1) & mask;
        }
        slots_[at] = {hash, value};
    }

    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size(), Slot{0, kNone});
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.value != kNone) {
                place(slot.hash, slot.value);
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace stats
