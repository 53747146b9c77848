// The end of a result request with Cabrillo output: the QSO lines of the current log, the file,
// and the message that names it.
#include "cabrillo/cabrillo_output.h"

#include "cabrillo/cabrillo_writer.h"
#include "facts/contest_rules.h"

namespace stats {

void writeCabrilloOutput(const ContestLog& qsoLog, CabrilloLogData& cabrilloLog,
                         OwnStation& station, std::int32_t claimedScore, SettingsFile& settings,
                         CTestApp& app) {
    // Each output lists the current log once, however often the result is asked for. The lines
    // take the form of the flags as they are now.
    const QsoLineFormat format(cabrilloLog, station);
    std::string& lines = cabrilloLog.qsoLines;
    lines.clear();
    lines.reserve(qsoLog.count() * 96);
    qsoLog.forEach([&](const CInfo& record) {
        AddQsoLine(format, lines, record.call(), record.frequencyKhz,
                   rules::cabrilloMode(rules::kModes[record.mode]), record.time(),
                   record.exchangeSent(), record.exchangeReceived());
    });
    // The file's header follows the Belgian flag as the settings hold it, which a contest start
    // of another program sharing the folder may have changed since the lines were formatted;
    // the flag keeps that value for the next result.
    station.BelgianStation = settings.readInt("BELGIUM") != 0 ? 1 : 0;
    const std::string message = WriteLog(cabrilloLog, station.BelgianStation, claimedScore);
    // The lines serve only the file, and the next output makes them afresh: the plug-in keeps no
    // second copy of the log between results.
    std::string().swap(cabrilloLog.qsoLines);
    app.showMessage(message, "Output");
}

} // namespace stats
