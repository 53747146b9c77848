#pragma once

#include "platform/modal_dialog.h"

#include <optional>

namespace stats::platform {

// A dialog as a full screen on the controlling terminal (ncurses with its form and menu
// libraries), every control where the template places it. True when the operator chose OK; only
// then does values take what the form holds. Nothing when the terminal cannot show a full screen
// (no controlling terminal, TERM unset, "dumb", unknown or without cursor addressing).
std::optional<bool> runScreenDialog(const platform::DialogTemplate& dialog, DialogValues& values);

} // namespace stats::platform
