#pragma once

#include "scoring/contest_log.h"
#include "scoring/own_station.h"
#include "scoring/qso_arguments.h"
#include "services/settings_file.h"

namespace stats {

// Stores one QSO (1) or rejects it (0), writing every finding to the error log and the QSO's
// mode to the settings. A Belgian own station's sent exchange gets its own section.
int addQso(ContestLog& log, SettingsFile& settings, const OwnStation& station,
           const QsoArguments& qso);

} // namespace stats
