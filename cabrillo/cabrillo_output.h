#pragma once

#include "cabrillo/cabrillo_log.h"
#include "scoring/contest_log.h"
#include "scoring/own_station.h"
#include "services/application.h"
#include "services/settings_file.h"

#include <cstdint>

namespace stats {

// The end of a result request with Cabrillo output, in this order: the QSO lines of the current
// log formatted with the station's flags as they are, the Belgian flag loaded afresh from the
// settings, the file written with it, and the message naming the file shown.
void writeCabrilloOutput(const ContestLog& qsoLog, CabrilloLogData& cabrilloLog,
                         OwnStation& station, std::int32_t claimedScore, SettingsFile& settings,
                         CTestApp& app);

} // namespace stats
