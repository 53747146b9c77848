#pragma once

// The three commands of ubaspring. Each returns the process's exit status; bad input throws
// InputError (host/input_error.h).

#include "host/command_line.h"
#include "host/input_error.h"

namespace ubaspring {

int runScore(const Options& options);
int runCheck(const Options& options);
int runSetup(const Options& options);

} // namespace ubaspring
