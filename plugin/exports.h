#pragma once

// The exports are declared for hosts in include/stats_exports.h; the plug-in marks them as the
// library's only visible symbols (on Windows the module-definition file names them).
#if defined(_WIN32)
#define STATS_EXPORT
#else
#define STATS_EXPORT __attribute__((visibility("default")))
#endif

#include "stats_exports.h"
