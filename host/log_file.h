#pragma once

// The log an operator hands to ubaspring, ADIF or Cabrillo, told apart by its content. It is
// mapped, not read into memory, and its records are parsed, mapped and handed on one at a time in
// a pass from its start to its end, so that a log of any size costs the host little memory: only
// the record at hand is held.

#include "host/cabrillo_reader.h"
#include "host/command_line.h"
#include "host/file_bytes.h"
#include "host/qso_fields.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ubaspring {

using Say = std::function<void(const std::string&)>;

// Takes each QSO of a pass; bytesRead tells how far into the file the pass is.
using QsoTaker = std::function<void(QsoFields& qso, std::size_t bytesRead)>;

class LogFile {
  public:
    // Maps the file and reads as much of it as it takes to know it is a log and whose: throws
    // InputError for a file that cannot be read, is empty, holds no QSO or names no own call.
    // The own call is --call, or that of the first ADIF record, or the CALLSIGN of the Cabrillo
    // log, whose header lines are all read here.
    explicit LogFile(const Options& options);

    const std::string& ownCall() const { return ownCall_; }
    std::size_t size() const { return file_->bytes().size(); }

    // The form fields that a Cabrillo log's header fills; empty for ADIF.
    const std::vector<HeaderField>& cabrilloHeader() const { return cabrilloHeader_; }

    // One pass over every record, each mapped (prefixes from prefixOf) and handed to take in file
    // order. Each problem goes to say, when given, with the file, the line and the record number.
    // Throws InputError, here and in survey, when the file becomes shorter while it is read.
    void forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take);

    // A quick, quiet pass that reads of each record only what decides whether it counts (counts
    // says which do): the bands of those that count, in the order they first appear, and the
    // last of them, mapped without a prefix.
    struct Survey {
        std::vector<std::string> countingBands;
        std::optional<QsoFields> lastCounting;
    };
    Survey survey(const std::function<bool(const QsoKind&)>& counts);

    // The QSOs of the last pass that took their band's lower edge for want of a frequency.
    std::size_t withoutFrequency() const { return withoutFrequency_; }

    // What the reading of the file's start found worth telling (a Cabrillo fragment).
    const std::vector<std::string>& notes() const { return notes_; }

  private:
    class Pass;

    void checkWhole() const;
    void readAdifStart(const Options& options);
    void readCabrilloStart(const Options& options);
    void checkCabrilloLines();

    std::string path_;
    std::unique_ptr<MappedFile> file_;
    bool cabrillo_ = false;
    bool fragment_ = false;
    CabrilloLayout layout_;
    std::vector<std::string> notes_;
    std::string ownCall_;
    std::vector<HeaderField> cabrilloHeader_;
    std::size_t withoutFrequency_ = 0;
};

} // namespace ubaspring
