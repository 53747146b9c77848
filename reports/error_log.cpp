/*
 * Writes the error log "err.txt". start() truncates the file to its heading line. Each ErrorLog
 * appends finding lines, each built whole in memory: frequency in kHz, mode, time, calls, reports
 * and exchanges, then the caller's closing texts. writeFinding drops its line when the file did
 * not open.
 */
#include "reports/error_log.h"

#include <charconv>

namespace stats {

void ErrorLog::start() {
    platform::SystemFile file(kFileName, platform::FileAccess::Truncate);
    file.write({kHeading, "\r\n"});
}

void ErrorLog::appendFixedPart(std::string& line, const FindingFields& qso) {
    char kiloHertz[16];
    // Whole kilohertz, cut rather than rounded, so 7012500 Hz shows as "7012". Even the largest
    // unsigned value has 10 digits, which fits the 16 characters.
    char* end = std::to_chars(kiloHertz, kiloHertz + sizeof kiloHertz, qso.frequencyHz / 1000).ptr;
    line += "QSO:  ";
    line.append(kiloHertz, end);
    const std::string dateText = formatQsoTime(qso.time);
    for (std::string_view field :
         {qso.mode, std::string_view(dateText), qso.ownCall, qso.rstSent, qso.exchangeSent,
          qso.call, qso.rstReceived, qso.exchangeReceived}) {
        line += "  ";
        line += field;
    }
}

void ErrorLog::writeFinding(const FindingFields& qso,
                            std::initializer_list<std::string_view> closing) {
    if (!file_.isOpen()) {
        return;
    }
    std::string line;
    line.reserve(160);
    appendFixedPart(line, qso);
    for (std::string_view text : closing) {
        line += text;
    }
    line += "\r\n";
    file_.write(line);
}

} // namespace stats
