#include "host/adjudication/call_table.h"

namespace ubaspring::adjudication {

CallId CallTable::intern(std::string_view call) {
    if (const auto found = index_.find(call); found != index_.end()) {
        return found->second;
    }
    const auto id = static_cast<CallId>(texts_.size());
    const std::string& stored = texts_.emplace_back(call);
    index_.emplace(stored, id);
    return id;
}

bool CallTable::find(std::string_view call, CallId& id) const {
    const auto found = index_.find(call);
    if (found == index_.end()) {
        return false;
    }
    id = found->second;
    return true;
}

} // namespace ubaspring::adjudication
