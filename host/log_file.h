#pragma once

// The log an operator hands to ubaspring, ADIF or Cabrillo, told apart by its content: read
// whole, then mapped one record at a time into the QSOs the plug-in takes.

#include "host/adif_reader.h"
#include "host/cabrillo_reader.h"
#include "host/command_line.h"
#include "host/qso_fields.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ubaspring {

// The file's bytes and their records, views into those bytes.
struct ParsedLog {
    std::string bytes;
    std::optional<AdifLog> adif;         // an ADIF log
    std::optional<CabrilloLog> cabrillo; // a Cabrillo log
    std::string ownCall;                 // --call, or what the log names
};

// Throws InputError for a file that cannot be read, holds no QSO or names no own call.
ParsedLog readLog(const Options& options);

struct LoadedLog {
    std::vector<QsoFields> qsos;
    std::string ownCall;
    std::size_t withoutFrequency = 0;        // QSOs that took their band's lower edge
    std::vector<HeaderField> cabrilloHeader; // the form fields a Cabrillo log's header fills
};

// Maps every record; each problem goes to say with the file, line and record.
LoadedLog mapLog(const Options& options, const ParsedLog& log, const PrefixLookup& prefixOf,
                 const std::function<void(const std::string&)>& say);

} // namespace ubaspring
