/*
 * Interns callsigns in an open-addressing table with linear probing. Slots hold call numbers, and
 * the texts and hashes are stored by number. Numbers are handed out from 0 in first-seen order and
 * never change when the table grows.
 */
#include "host/adjudication/call_table.h"

#include <functional>

namespace ubaspring::adjudication {

// 1024 is a power of two, so masking the hash picks a slot.
CallTable::CallTable() : slots_(1024, kEmpty) {}

CallId CallTable::intern(std::string_view call) {
    const std::uint64_t hash = std::hash<std::string_view>()(call);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & mask) {
        const CallId id = slots_[slot];
        // The stored hash is compared first, so most slots that do not match skip the text
        // comparison.
        if (hashes_[id] == hash && texts_[id] == call) {
            return id;
        }
    }
    const auto id = static_cast<CallId>(texts_.size());
    // texts_ is a deque, so adding calls does not move the strings that text() views point into.
    texts_.emplace_back(call);
    hashes_.push_back(hash);
    slots_[slot] = id;
    // At most half full, so that a probe ends soon.
    if (texts_.size() * 2 > slots_.size()) {
        grow();
    }
    return id;
}

// Places every number again in twice as many slots, using the stored hashes, so no text is hashed
// again.
void CallTable::grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, kEmpty);
    const std::size_t mask = slots.size() - 1;
    for (CallId id = 0; id < texts_.size(); ++id) {
        std::size_t slot = hashes_[id] & mask;
        while (slots[slot] != kEmpty) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = id;
    }
    slots_ = std::move(slots);
}

} // namespace ubaspring::adjudication
