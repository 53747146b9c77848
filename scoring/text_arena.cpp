#include "scoring/text_arena.h"

#include <cstring>

namespace stats {

char* TextArena::allocate(std::size_t size) {
    if (size > left_) {
        if (size > kBlockSize / 4) {
            // A long text gets a block of its own; the current block keeps serving short ones.
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            return blocks_.back().get();
        }
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        next_ = blocks_.back().get();
        left_ = kBlockSize;
    }
    char* start = next_;
    next_ += size;
    left_ -= size;
    return start;
}

std::string_view TextArena::store(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    char* copy = allocate(text.size());
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

void TextArena::clear() {
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
}

} // namespace stats
