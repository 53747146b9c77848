#pragma once

// An ADIF log: its records read one at a time by the ADIF reader and mapped into QSOs. The own
// call is --call, or the STATION_CALLSIGN or OPERATOR of the first record.

#include "host/log_file.h"

namespace ubaspring {

class AdifLogFile final : public LogFile {
  public:
    // Throws InputError for a file with no record or no own call.
    AdifLogFile(const Options& options, std::unique_ptr<MappedFile> file);

    void forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take) override;
};

} // namespace ubaspring
