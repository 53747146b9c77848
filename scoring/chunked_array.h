#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace stats {

// A growable array of plain records kept in chunks of a fixed size: growing never moves the
// records already stored (no copy of the whole array, no doubled capacity), and an index still
// reaches its record in two steps.
template <typename T, std::size_t ChunkSize = 4096> class ChunkedArray {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) { return chunks_[index / ChunkSize][index % ChunkSize]; }
    const T& operator[](std::size_t index) const {
        return chunks_[index / ChunkSize][index % ChunkSize];
    }

    T& push_back(const T& value) {
        if (size_ == chunks_.size() * ChunkSize) {
            chunks_.push_back(std::make_unique_for_overwrite<T[]>(ChunkSize));
        }
        T& slot = (*this)[size_++];
        slot = value;
        return slot;
    }

    // Releases every chunk.
    void clear() {
        chunks_.clear();
        size_ = 0;
    }

  private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace stats
