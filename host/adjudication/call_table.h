#pragma once

// Every callsign of a contest once: the logs refer to calls by a small number, so that a QSO
// record stays small and two calls compare as two numbers.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ubaspring::adjudication {

using CallId = std::uint32_t;

class CallTable {
  public:
    // The number of a call, given a new one the first time the call is seen.
    CallId intern(std::string_view call);

    // The number of a call that was interned, or none.
    bool find(std::string_view call, CallId& id) const;

    std::string_view text(CallId id) const { return texts_[id]; }
    std::size_t size() const { return texts_.size(); }

  private:
    std::deque<std::string> texts_; // stable: the index's keys point into them
    std::unordered_map<std::string_view, CallId> index_;
};

} // namespace ubaspring::adjudication
