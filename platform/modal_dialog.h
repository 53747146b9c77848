#pragma once

#include "platform/dialog_template.h"

#include <string>
#include <vector>

// Modal dialogs: the platform's default way of showing them (a window on Windows, a full screen
// or a line form on a terminal). The plug-in's application object calls this unless the host
// installed a dialog handler of its own.
namespace stats::platform {

struct DialogValue {
    int controlId;
    std::string text; // a check box carries "0", "1" or "2"
};

// The values of a dialog's value-carrying controls, in template order.
using DialogValues = std::vector<DialogValue>;

// Runs the dialog modally; true when OK closed it, and then values holds what the operator left.
bool runModalDialog(const platform::DialogTemplate& dialog, DialogValues& values);

} // namespace stats::platform
