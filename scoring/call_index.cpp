/*
 * Adds call-and-band entries to the open-addressing table. A missing key gets a new entry number,
 * and the power-of-two table doubles and its bit filter is rebuilt once more than half the slots
 * would be used. Slots are never deleted: losing the last record only clears the has-records flag,
 * so probe chains stay unbroken.
 */
#include "scoring/call_index.h"

namespace stats {

CallIndex::Entry& CallIndex::entryForNewRecord(std::string_view call, std::uint8_t band) {
    const Key key(call, band);
    if (const Slot* found = findSlot(key)) {
        Slot& slot = const_cast<Slot&>(*found);
        slot.tag |= kHasRecords;
        return entries_[slot.entry()];
    }
    // At most half the slots are used, so that a search ends within a slot or two.
    if (2 * (used_ + 1) > slots_.size()) {
        // The first insert makes 16 slots and one filter word; the ninth entry (2 * 9 > 16)
        // doubles this to 32 slots and two words.
        std::vector<Slot> old(slots_.empty() ? 16 : 2 * slots_.size(), Slot{0, kEmpty, 0});
        old.swap(slots_);
        filter_.assign(slots_.size() * 4 / 64, 0);
        for (const Slot& slot : old) {
            if (slot.tag != kEmpty) {
                place(slot);
            }
        }
    }
    const auto number = static_cast<std::uint32_t>(entries_.size());
    // The entry number plus one, so that entry 0 still differs from kEmpty.
    place({key.hash,
           (number + 1) | static_cast<std::uint32_t>(band) << kBandShift |
               (call.size() > 8 ? kLongCall : 0) | kHasRecords,
           key.head});
    ++used_;
    return entries_.push_back({call.data(),
                               static_cast<std::uint32_t>(call.size()),
                               band,
                               {kNoRecord, kNoRecord, kNoRecord},
                               {0, 0, 0}});
}

void CallIndex::lastRecordRemoved(const Entry& entry) {
    const_cast<Slot*>(findSlot(Key(entry.callText(), entry.band)))->tag &= ~kHasRecords;
}

void CallIndex::place(const Slot& slot) {
    filter_[filterWord(slot.hash)] |= filterBits(slot.hash);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = slot.hash & mask;
    while (slots_[at].tag != kEmpty) {
        at = (at + 1) & mask;
    }
    slots_[at] = slot;
}

} // namespace stats
