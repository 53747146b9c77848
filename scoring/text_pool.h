#pragma once

#include "scoring/hash_slots.h"
#include "scoring/text_arena.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace stats {

// Texts that repeat from record to record (prefixes, reports), each stored once: a record keeps
// the text's number. Numbers count from 0 in the order the texts were first met.
class TextPool {
  public:
    static constexpr std::uint32_t kNone = HashSlots::kNone;

    std::uint32_t intern(std::string_view text) {
        // Records in a row often carry the same text (the same report, the same country).
        if (last_ < texts_.size() && texts_[last_] == text) {
            return last_;
        }
        const std::uint32_t hash = hashText(text);
        last_ = find(text, hash);
        if (last_ == kNone) {
            last_ = static_cast<std::uint32_t>(texts_.size());
            texts_.push_back(storage_.store(text));
            slots_.insert(hash, last_);
        }
        return last_;
    }

    // The number of text, or kNone when it was never interned.
    std::uint32_t find(std::string_view text) const { return find(text, hashText(text)); }

    std::string_view text(std::uint32_t id) const { return texts_[id]; }
    std::size_t size() const { return texts_.size(); }

    void clear() {
        last_ = kNone;
        texts_.clear();
        slots_.clear();
        storage_.clear();
    }

  private:
    std::uint32_t find(std::string_view text, std::uint32_t hash) const {
        return slots_.find(hash, [&](std::uint32_t id) { return texts_[id] == text; });
    }

    std::vector<std::string_view> texts_;
    HashSlots slots_;
    TextArena storage_;
    std::uint32_t last_ = kNone; // the text interned last
};

} // namespace stats
