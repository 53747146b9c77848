#pragma once

#include "cabrillo/cabrillo_log.h"
#include "platform/date_time.h"
#include "scoring/own_station.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace stats {

// What the QSO lines of one Cabrillo output have in common: the own call of the header, the
// reports (599 in a CW contest, else 59) and the blanks after the sent exchange (one for a
// Belgian own station, whose sent exchange carries its section, else two).
class QsoLineFormat {
  public:
    QsoLineFormat(const CabrilloLogData& log, const OwnStation& station);

    // The most room a QSO line of these texts can take.
    std::size_t longest(std::string_view call, std::string_view modeText,
                        std::string_view exchangeSent, std::string_view exchangeReceived) const;

    // Formats one QSO line at out, which has room for longest() bytes; returns its end.
    char* write(char* out, std::string_view call, std::int32_t frequencyKhz,
                std::string_view modeText, const COleDateTime& time, std::string_view exchangeSent,
                std::string_view exchangeReceived) const;

  private:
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

// Takes QSO lines for the file; false once the file could not be written.
using QsoLineSink = std::function<bool(std::string_view lines)>;
// Hands the QSO lines to the sink in log order, in pieces of whole lines.
using QsoLineSource = std::function<void(const QsoLineSink& put)>;

// Writes the whole Cabrillo file (header, the QSO lines that qsoLines hands over, end line) and
// returns the text that tells the operator its name, or why it could not be written. A Belgian
// own station's category line carries the mode category too. The source hands the QSO lines
// over a piece at a time as it formats them, so that the lines of a large log are never all held
// at once.
std::string WriteLog(const CabrilloLogData& log, int belgianStation, std::int32_t claimedScore,
                     const QsoLineSource& qsoLines);

} // namespace stats
