#pragma once

#include "host/command_line.h"

namespace ubaspring {

// `ubaspring setup`: the plug-in's own setup dialog in the contest folder. Returns the exit
// status.
int runSetup(const Options& options);

} // namespace ubaspring
