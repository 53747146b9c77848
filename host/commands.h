#pragma once

// The commands of ubaspring. Each returns the process's exit status; bad input throws
// InputError (host/input_error.h).

#include "host/command_line.h"
#include "host/input_error.h"

#include <filesystem>

namespace ubaspring {

int runScore(const Options& options);
int runCheck(const Options& options);
int runSetup(const Options& options);
// In host/adjudication/adjudicate_command.cpp.
int runAdjudicate(const Options& options);

// The plug-in to load: --plugin, else Stats.so beside ubaspring or where the installation puts it.
std::filesystem::path pluginPath(const Options& options);

} // namespace ubaspring
