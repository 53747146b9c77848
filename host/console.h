#pragma once

// What ubaspring tells the operator besides the result: one line each on standard error,
// "ubaspring: " first.

#include <string>
#include <string_view>

namespace ubaspring {

void say(std::string_view text);

} // namespace ubaspring
