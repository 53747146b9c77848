#include "host/setup_command.h"

#include "host/input_error.h"
#include "host/plugin_session.h"

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace ubaspring {
namespace {

// The setup form is shown on the controlling terminal; without one the plug-in's dialog closes
// as if cancelled and nothing is stored.
bool hasTerminal() {
    const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        return false;
    }
    ::close(terminal);
    return true;
}

} // namespace

int runSetup(const Options& options) {
    if (!hasTerminal()) {
        throw std::runtime_error(
            "the setup form needs a terminal to be shown on, and this run has none: nothing "
            "stored (give a Belgian station's section with 'ubaspring score LOG --section SEC')");
    }
    PluginSession session(options, {"Plugins/UBA_Spring.ini"});
    session.letOperatorAnswerDialogs();
    session.plugin().SetupSet0();
    return kExitDone;
}

} // namespace ubaspring
