#pragma once

// Every QSO of a log, read once from the file, mapped and kept packed: their texts lie one after
// the other in blocks, so that the QSOs cost a fraction of the file's size in memory, and the
// blocks are given back as the QSOs are handed to the plug-in. They are handed on in the order
// they were worked, by date and time, file order where equal, as a logging program hands each QSO
// to the plug-in when it is logged: a log exported newest first, or with imported QSOs appended,
// is sorted; one in time order, the common case, is handed on as it was read.

#include "host/qso_fields.h"
#include "host/time_order.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ubaspring {

class LoggedQsos {
  public:
    // The next QSO of the log in file order; returns its sort key (host/time_order.h).
    std::int64_t add(const QsoFields& qso);

    // The index-th QSO added, before finish.
    QsoFields inFileOrder(std::size_t index) const;

    // After the last add: brings the QSOs into time order when they are not.
    void finish();

    // After finish.
    std::size_t size() const { return count_; }
    bool wereInTimeOrder() const { return order_.inOrder(); }
    // How many QSOs moved to bring the log into time order (qsosToMove).
    std::size_t moved() const { return moved_; }

    // Each QSO in time order, unpacked into one reused QsoFields (its problems empty: they were
    // told when the record was read). With release, the blocks handed on are given back, and
    // the QSOs can be handed on only once.
    void forEachQso(const std::function<void(QsoFields& qso)>& take, bool release);

  private:
    // Pages of the process's own, mapped for the packed QSOs and unmapped when done with:
    // memory the allocator kept would stay with the process while the plug-in grows.
    class Block {
      public:
        explicit Block(std::size_t capacity);
        ~Block();
        Block(Block&& other) noexcept;
        Block& operator=(Block&& other) noexcept;
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;

        char* data() const { return data_; }
        std::size_t size() const { return size_; }
        std::size_t capacity() const { return capacity_; }
        void setSize(std::size_t size) { size_ = size; }
        // Gives the pages back; the block is empty from then on.
        void release();

      private:
        char* data_ = nullptr;
        std::size_t capacity_ = 0;
        std::size_t size_ = 0;
    };

    struct Entry {
        std::int64_t key;    // when it was worked
        std::uint32_t block; // where its packed bytes are
        std::uint32_t offset;
    };

    std::vector<Block> blocks_;
    std::vector<Entry> entries_; // in file order, then in time order; none for a log in order
    std::size_t count_ = 0;
    TimeOrderWatch order_;
    std::size_t moved_ = 0;
};

} // namespace ubaspring
