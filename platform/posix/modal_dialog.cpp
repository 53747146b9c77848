// Modal dialogs on POSIX systems, on the controlling terminal: a full screen where the terminal
// can show one, else a line-oriented form. A process without a terminal (a service, a test run
// without a terminal) cannot ask the operator, so the dialog counts as closed without OK, as if
// Escape had been pressed.
#include "platform/modal_dialog.h"
#include "platform/posix/screen_dialog.h"
#include "platform/posix/terminal.h"
#include "platform/posix/terminal_form.h"

namespace stats::platform {

bool runModalDialog(const platform::DialogTemplate& dialog, DialogValues& values) {
    if (const std::optional<bool> confirmed = runScreenDialog(dialog, values)) {
        return *confirmed;
    }
    Terminal terminal;
    return terminal.isOpen() && runTerminalForm(terminal, dialog, values);
}

} // namespace stats::platform
