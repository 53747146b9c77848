#pragma once

#include <initializer_list>
#include <string_view>

namespace stats::platform::win32 {

// Writes every byte of the texts to the runtime's open file handle, in that order, in pieces the
// runtime takes (at most INT_MAX bytes each). False with the error number in error when a write
// fails.
bool writeTexts(int handle, std::initializer_list<std::string_view> texts, int& error);

} // namespace stats::platform::win32
