#pragma once

#include "host/command_line.h"

namespace ubaspring {

// `ubaspring score` and `ubaspring report`: the log replayed through the plug-in, the result on
// standard output, err.txt's findings, and the Cabrillo file and the report page when asked for.
// Returns the exit status; bad input throws InputError (host/input_error.h).
int runScore(const Options& options);

} // namespace ubaspring
