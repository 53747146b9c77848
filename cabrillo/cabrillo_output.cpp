// The end of a result request with Cabrillo output: the QSO lines of the current log, the file,
// and the message that names it.
#include "cabrillo/cabrillo_output.h"

#include "cabrillo/cabrillo_writer.h"
#include "facts/contest_rules.h"

#include <string>
#include <vector>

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
    // The lines are formatted into a buffer of a quarter megabyte that goes to the file each time
    // it fills: a large log's lines are never all in memory, and the buffer stays in the
    // processor's caches, from which the system copies it into the file.
    const auto writeLines = [&](const QsoLineSink& put) {
        std::vector<char> piece(256 * 1024);
        std::size_t used = 0;
        bool writing = true;
        const auto flush = [&] {
            writing = writing && put(std::string_view(piece.data(), used));
            used = 0;
        };
        qsoLog.forEach([&](const CInfo& record) {
            const std::string_view mode = rules::cabrilloMode(rules::kModes[record.mode]);
            const std::string_view call = record.call();
            const std::string_view sent = record.exchangeSent();
            const std::string_view received = record.exchangeReceived();
            const std::size_t room = format.longest(call, mode, sent, received);
            if (room > piece.size() - used) {
                flush();
            }
            if (room > piece.size()) {
                std::string line; // a line of texts longer than the whole buffer
                AddQsoLine(format, line, call, record.frequencyKhz, mode, record.time(), sent,
                           received);
                writing = writing && put(line);
                return;
            }
            used = static_cast<std::size_t>(format.write(piece.data() + used, call,
                                                         record.frequencyKhz, mode, record.time(),
                                                         sent, received) -
                                            piece.data());
        });
        flush();
    };
    const std::string message =
        WriteLog(cabrilloLog, station.BelgianStation, claimedScore, writeLines);
    app.showMessage(message, "Output");
}

} // namespace stats
