#pragma once

#include "cabrillo/cabrillo_log.h"
#include "plugin/application.h"
#include "plugin/settings_file.h"
#include "scoring/contest_log.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace stats {

// Formats one QSO as a Cabrillo QSO line and appends it to log's QSO lines. The line's format
// follows belgianStation and cwMode; the own call is the header's.
void AddQsoLine(CabrilloLogData& log, int belgianStation, int cwMode, std::string_view call,
                std::int32_t frequencyKhz, std::string_view modeText, const COleDateTime& time,
                std::string_view rstSent, std::string_view exchangeSent,
                std::string_view rstReceived, std::string_view exchangeReceived);

// Writes the whole Cabrillo file in one go (header, QSO lines, end line) and returns the text
// that tells the operator its name, or why it could not be written. First loads belgianStation
// afresh from the settings.
std::string WriteLog(const CabrilloLogData& log, int& belgianStation, std::int32_t claimedScore,
                     SettingsFile& settings);

// The end of a result request with Cabrillo output: the lines of the current log, the file, the
// message naming it, and -1 through done.
void writeCabrilloOutput(const ContestLog& qsoLog, CabrilloLogData& cabrilloLog,
                         int& belgianStation, int cwMode, std::int32_t claimedScore,
                         SettingsFile& settings, CTestApp& app, int* done);

} // namespace stats
