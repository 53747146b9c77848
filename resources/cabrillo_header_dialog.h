#pragma once

#include "platform/dialog_template.h"

namespace stats::resources {

using platform::Control;
using platform::ControlKind;
using platform::DialogTemplate;

// Template STATS_DIALOG_CABRILLO_HEADER, the Cabrillo header: one row per header field, labels at
// the left.
const DialogTemplate& cabrilloHeaderDialog();

} // namespace stats::resources
