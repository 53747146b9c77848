#pragma once

// One scripted contest, replayed by the Windows host under Wine and by the Linux host against
// the same sources: a Belgian station with Cabrillo output, then a foreign one, on a settings
// file that spells its names otherwise than the plug-in; both by the classic rules, then both
// again by the published rules of 2024, chosen in the setup dialog. It runs in the current
// directory (which holds a Plugins folder) and leaves there what the two builds must agree on
// byte for byte: results.txt (every return code, result text, dialog value and message), err.txt
// of each contest (err-belgian.txt, err-foreign.txt, err-belgian-2024.txt, err.txt), the
// Cabrillo file of each edition (ON4XYZ_P-classic.cbr, ON4XYZ_P.cbr) and the settings file.

#include "tests/windows/plugin_exports.h"

namespace stats::wintest {

void runContestScript(const PluginExports& plugin);

} // namespace stats::wintest
