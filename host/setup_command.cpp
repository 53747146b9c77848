#include "host/setup_command.h"

#include "host/input_error.h"
#include "host/plugin_session.h"

namespace ubaspring {

int runSetup(const Options& options) {
    PluginSession session(options, {"Plugins/UBA_Spring.ini"});
    session.letOperatorAnswerDialogs();
    session.plugin().SetupSet0();
    return kExitDone;
}

} // namespace ubaspring
