#pragma once

// A log whose QSOs are not in time order (exported newest first, or with imported QSOs appended),
// read once and then handed on by date and time, file order where equal. The QSOs are kept
// packed, their texts one after the other in one block, so that a large log costs a fraction of
// its file's size in memory; the file's pages are given back as the reading goes on.

#include "host/log_file.h"
#include "host/qso_fields.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ubaspring {

class TimeOrderedLog {
  public:
    // Reads every QSO of log in file order, prefixes from prefixOf; each problem goes to say as
    // its record is read.
    TimeOrderedLog(LogFile& log, const PrefixLookup& prefixOf, const Say& say);

    std::size_t size() const { return entries_.size(); }

    // How many QSOs moved to bring the log into time order (see qsosToMove).
    std::size_t moved() const { return moved_; }

    // Each QSO in time order, unpacked into one reused QsoFields.
    void forEachQso(const std::function<void(QsoFields& qso)>& take) const;

  private:
    struct Entry {
        std::int64_t key;   // when it was worked (host/time_order.h)
        std::size_t offset; // where it starts in packed_; grows in file order
    };

    std::string packed_;
    std::vector<Entry> entries_;
    std::size_t moved_ = 0;
};

} // namespace ubaspring
