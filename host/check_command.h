#pragma once

#include "host/command_line.h"

namespace ubaspring {

// `ubaspring check`: the log replayed, then the plug-in's call check about one station. Returns
// the exit status; bad input throws InputError (host/input_error.h).
int runCheck(const Options& options);

} // namespace ubaspring
