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
    // The file's header follows the Belgian flag as the settings hold it, which a contest start
    // of another program sharing the folder may have changed since the lines' form was taken;
    // the flag keeps that value for the next result.
    station.BelgianStation = settings.readInt("BELGIUM") != 0 ? 1 : 0;
    // The lines are formatted into a buffer of a few pages that goes to the file each time it
    // fills: a large log's lines are never all in memory, and the buffer stays in the caches.
    std::string& lines = cabrilloLog.qsoLines;
    const auto writeLines = [&](const QsoLineSink& put) {
        constexpr std::size_t kPiece = 64 * 1024;
        lines.clear();
        lines.reserve(kPiece + 512);
        bool writing = true;
        qsoLog.forEach([&](const CInfo& record) {
            AddQsoLine(format, lines, record.call(), record.frequencyKhz,
                       rules::cabrilloMode(rules::kModes[record.mode]), record.time(),
                       record.exchangeSent(), record.exchangeReceived());
            if (lines.size() >= kPiece) {
                writing = writing && put(lines);
                lines.clear();
            }
        });
        if (writing) {
            put(lines);
        }
    };
    const std::string message =
        WriteLog(cabrilloLog, station.BelgianStation, claimedScore, writeLines);
    // The lines serve only the file, and the next output makes them afresh.
    std::string().swap(cabrilloLog.qsoLines);
    app.showMessage(message, "Output");
}

} // namespace stats
