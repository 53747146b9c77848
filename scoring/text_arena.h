#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace stats {

// Storage for texts that live as long as the arena: bytes are handed out from large blocks, so
// that a text costs its length and no allocation of its own, and a text once stored never moves.
class TextArena {
  public:
    // Room for size bytes, valid until clear().
    char* allocate(std::size_t size);
    // A copy of text, valid until clear().
    std::string_view store(std::string_view text);
    void clear();

  private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

} // namespace stats
