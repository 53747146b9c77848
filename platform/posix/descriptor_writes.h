#pragma once

#include <initializer_list>
#include <string_view>

namespace stats::platform::posix {

// Writes every byte of the texts to the open descriptor, in that order, gathered into as few
// system calls as the system allows, going on after a partial or interrupted write. False with the
// system's error number in error when a write fails.
bool writeTexts(int descriptor, std::initializer_list<std::string_view> texts, int& error);

} // namespace stats::platform::posix
