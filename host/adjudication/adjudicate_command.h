#pragma once

#include "host/command_line.h"

namespace ubaspring {

// `ubaspring adjudicate`: every log of a contest part in a folder cross-checked, each QSO given a
// verdict, each log scored through the plug-in as claimed and as checked, and the checking
// reports and results written. Returns the exit status; bad input throws InputError
// (host/input_error.h).
int runAdjudicate(const Options& options);

} // namespace ubaspring
