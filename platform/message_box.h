#pragma once

#include <string_view>

namespace stats::platform {

// Shows text in an information box with an OK button and waits until it is closed: the
// platform's default, which the plug-in's application object calls unless the host installed a
// message handler of its own.
void showMessage(std::string_view text, std::string_view caption);

} // namespace stats::platform
