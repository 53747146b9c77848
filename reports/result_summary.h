#pragma once

#include "scoring/contest_log.h"
#include "scoring/own_station.h"
#include "services/settings_file.h"

#include <cstdint>
#include <string>

namespace stats {

// Works the score out from the log's running tallies, builds the result table into text,
// replacing what it held, and stores the score in the settings as the claimed score. Returns the
// score.
std::int32_t buildResult(const ContestLog& log, const OwnStation& station, SettingsFile& settings,
                         std::string& text);

} // namespace stats
