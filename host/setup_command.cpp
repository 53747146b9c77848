#include "host/setup_command.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/console.h"
#include "host/input_error.h"
#include "host/nearest_text.h"
#include "host/own_section_choice.h"
#include "host/own_station.h"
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

// The form stores what was typed; a section that is not a UBA section would go out after every
// sent exchange, so it is named at once (score refuses it until it is set right).
int runSetup(const Options& options) {
    if (!hasTerminal()) {
        throw std::runtime_error(
            "the setup form needs a terminal to be shown on, and this run has none: nothing "
            "stored (give a Belgian station's section with 'ubaspring score LOG --section SEC')");
    }
    PluginSession session(options, {"Plugins/UBA_Spring.ini"});
    session.letOperatorAnswerDialogs();
    session.plugin().SetupSet0();
    session.answerDialogs();
    readSetup(session.plugin(), session.setupAnswer());
    const std::string stored(stats::text::trim(session.setupAnswer().shownSection));
    if (!stored.empty() && !stats::isAcceptableSection(stored)) {
        say("the own UBA section " + stored + " stored in " +
            session.pathInFolder("Plugins/UBA_Spring.ini") + " is not a UBA section" +
            didYouMean(stored, sectionCodes()) +
            "; score refuses it until it is set right (here, or with score --section SEC)");
    }
    return kExitDone;
}

} // namespace ubaspring
