#pragma once

// Every callsign of a contest once: the logs refer to calls by a small number, so that a QSO
// record stays small and two calls compare as two numbers. Looking a call up is the one step that
// every QSO of every log takes, so the index is a flat table probed in place (each slot the
// number of a call, each call's hash kept beside it) rather than a table of linked nodes.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring::adjudication {

using CallId = std::uint32_t;

class CallTable {
  public:
    CallTable();

    // The number of a call, given a new one the first time the call is seen.
    CallId intern(std::string_view call);

    std::string_view text(CallId id) const { return texts_[id]; }
    std::size_t size() const { return texts_.size(); }

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;

    void grow();

    std::deque<std::string> texts_;     // by number
    std::vector<std::uint64_t> hashes_; // by number
    std::vector<std::uint32_t> slots_;  // a number, or kEmpty; a power of two of them
};

} // namespace ubaspring::adjudication
