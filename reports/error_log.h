#pragma once

#include "platform/date_time.h"
#include "platform/regular_file.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace stats {

// The fields of a QSO that a finding line shows, as the host passed them.
struct FindingFields {
    unsigned frequencyHz = 0;
    std::string_view mode;
    COleDateTime time{}; // shown as "%Y-%m-%d %H%M"
    std::string_view ownCall;
    std::string_view rstSent;
    std::string_view exchangeSent;
    std::string_view call;
    std::string_view rstReceived;
    std::string_view exchangeReceived;
};

// The error log "err.txt" in the current directory: a heading line, then one line per finding.
// Lines end in CR LF on every platform, and each reaches the file whole, in one write. A file
// that cannot be opened or written, or a path that is not a regular file (a FIFO, a device),
// loses its lines silently; the plug-in goes on as otherwise.
class ErrorLog {
  public:
    static constexpr const char* kFileName = "err.txt";
    static constexpr std::string_view kHeading = "UBA Spring TEST UBN file ";

    // Truncates the file and writes the heading line.
    static void start();

    // Opens the file for appending (creating it) for the length of one intake call.
    ErrorLog() : file_(kFileName, platform::FileAccess::Append) {}

    // Writes the QSO's fixed part, then the closing texts one after the other, then the line end.
    void writeFinding(const FindingFields& qso, std::initializer_list<std::string_view> closing);

    // The fixed part of a finding line, appended to line.
    static void appendFixedPart(std::string& line, const FindingFields& qso);

  private:
    platform::SystemFile file_;
};

} // namespace stats
