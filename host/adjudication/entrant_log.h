#pragma once

// The one place where adjudication reads an entrant's log: through the host's log interface
// (host/log_file.h), Cabrillo or ADIF where an entrant sent that, told apart by content, each QSO
// handed on with its line number in the file.

#include "host/qso_fields.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace ubaspring::adjudication {

// What the header says about the entrant. An ADIF log has no such header: its own call comes
// from STATION_CALLSIGN or OPERATOR of the first record, and the rest stays empty.
struct EntrantHeader {
    std::string ownCall;
    std::string power;     // CATEGORY-POWER, upper case: "QRP", "LOW", "HIGH"
    std::string location;  // LOCATION, upper case: a UBA section or "DX"
    bool cabrillo = false; // the log has a Cabrillo header
};

// Takes each QSO of a log; line is its line number in the file (for ADIF the line of the
// record's first tag). The QSO's prefix is left empty: the caller knows the countries.
using EntrantQsoTaker = std::function<void(std::size_t line, const QsoFields& qso)>;

// Reads a whole log. Throws InputError when the file cannot be read or is no log (neither a
// Cabrillo log with QSO lines in a layout it keeps to nor an ADIF file with records).
EntrantHeader readEntrantLog(const std::filesystem::path& path, const EntrantQsoTaker& take);

} // namespace ubaspring::adjudication
