#pragma once

#include "platform/dialog_template.h"

namespace stats::resources {

using platform::Control;
using platform::ControlKind;
using platform::DialogTemplate;

// Template STATS_DIALOG_SETUP, the setup dialog: the mode, the own UBA section, the edition of
// the rules, and a hidden check box.
const DialogTemplate& setupDialog();

} // namespace stats::resources
