#pragma once

// Reads Cabrillo 2.0 and 3.0 logs: the header tags and the "QSO:" lines, each turned into the
// QSO the plug-in takes, one line at a time. Pure functions of the file's text, like the ADIF
// reader.

#include "host/cabrillo_layout.h"
#include "host/qso_fields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct CabrilloTag {
    std::string name; // upper case, as "CATEGORY-OPERATOR"
    std::string_view value;
};

struct CabrilloQsoLine {
    std::size_t lineNumber = 0;
    std::string_view text; // what follows "QSO:"
};

struct CabrilloLog {
    std::vector<CabrilloTag> header; // in file order; "X-" tags are left out
    std::vector<CabrilloQsoLine> qsos;

    // The first value of a tag, or none.
    std::optional<std::string_view> value(std::string_view name) const;
    // Every value of a tag that may repeat (ADDRESS, SOAPBOX).
    std::vector<std::string_view> values(std::string_view name) const;
};

// True when the text is a Cabrillo log: a line starting with "START-OF-LOG:" comes before any
// ADIF tag.
bool looksLikeCabrillo(std::string_view text);

// True when the text is a piece of a Cabrillo log without its START-OF-LOG line: a line starting
// with "QSO:" comes before any ADIF tag.
bool looksLikeCabrilloFragment(std::string_view text);

// Reads the lines of a Cabrillo log one at a time, so that only the line at hand is held.
class CabrilloReader {
  public:
    // A fragment has no START-OF-LOG line: its lines are read from the first.
    explicit CabrilloReader(std::string_view text, bool fragment = false)
        : text_(text), started_(fragment) {}

    // The next QSO line between START-OF-LOG and END-OF-LOG, or none at the end. The header
    // lines met on the way go to header, when given; "X-" tags are left out.
    std::optional<CabrilloQsoLine> next(std::vector<CabrilloTag>* header = nullptr);

    // Where the reader is: every byte before it has been read for the last time.
    std::size_t position() const { return position_; }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t lineNumber_ = 0;
    bool started_;
    bool ended_ = false;
};

// Reads the log between START-OF-LOG and END-OF-LOG; the views point into text.
CabrilloLog parseCabrillo(std::string_view text, bool fragment = false);

// The layout of the log's QSO lines (host/cabrillo_layout.h), or none when they admit none.
std::optional<CabrilloLayout> layoutOf(const CabrilloLog& log);

// One QSO line read by the layout of its log: frequency in kHz (or a band designator such as 50
// or 144), mode, date, time, own call, sent report and exchange, worked call, received report and
// exchange; columns after the received exchange (a transmitter number) are left out.
QsoFields qsoFromCabrilloLine(const CabrilloQsoLine& line, const CabrilloLayout& layout,
                              const PrefixLookup& prefixOf);

} // namespace ubaspring
