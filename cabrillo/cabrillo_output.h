#pragma once

#include "cabrillo/cabrillo_log.h"
#include "plugin/application.h"
#include "plugin/settings_file.h"
#include "scoring/contest_log.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace stats {

// What the QSO lines of one Cabrillo output have in common: the own call of the header, the
// reports (599 in a CW contest, else 59) and the blanks after the sent exchange (one for a
// Belgian own station, whose sent exchange carries its section, else two).
class QsoLineFormat {
  public:
    QsoLineFormat(const CabrilloLogData& log, int belgianStation, int cwMode);

  private:
    friend void AddQsoLine(const QsoLineFormat&, std::string&, std::string_view, std::int32_t,
                           std::string_view, const COleDateTime&, std::string_view,
                           std::string_view);
    std::string ownCall_; // padded to its column
    std::string_view report_;
    std::string_view afterSent_;
    mutable QsoTimeWriter times_;
};

// Formats one QSO as a Cabrillo QSO line and appends it to lines. The reports are fixed, so the
// QSO's own reports take no part.
void AddQsoLine(const QsoLineFormat& format, std::string& lines, std::string_view call,
                std::int32_t frequencyKhz, std::string_view modeText, const COleDateTime& time,
                std::string_view exchangeSent, std::string_view exchangeReceived);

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
