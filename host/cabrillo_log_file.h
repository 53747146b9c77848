#pragma once

// A Cabrillo log: its header lines read first, wherever they stand between START-OF-LOG and
// END-OF-LOG, then its QSO lines one at a time. The own call is --call, or the log's CALLSIGN.

#include "host/cabrillo_layout.h"
#include "host/log_file.h"

namespace ubaspring {

class CabrilloLogFile final : public LogFile {
  public:
    // Throws InputError for a log without QSO lines or without an own call.
    // A fragment is QSO lines without START-OF-LOG: its own call may come from its lines.
    CabrilloLogFile(const Options& options, std::unique_ptr<MappedFile> file, bool fragment);

    const std::vector<HeaderField>& cabrilloHeader() const override { return header_; }
    void forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take) override;

  private:
    void checkLines();

    std::vector<HeaderField> header_;
    bool fragment_;
    CabrilloLayout layout_;
};

} // namespace ubaspring
