#pragma once

// The log an operator hands to ubaspring, ADIF or Cabrillo, told apart by its content; one reader
// per format (host/adif_log_file.h, host/cabrillo_log_file.h) behind this interface. The file is
// mapped, not read into memory, and its records are parsed, mapped and handed on one at a time
// in a pass from its start to its end, so that a log of any size costs the host little memory:
// only the record at hand is held.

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
    // Maps the file, tells its format from its content and reads as much of it as it takes to
    // know it is a log and whose: throws InputError for a file that cannot be read, is empty,
    // holds no QSO or names no own call. The own call is --call, else the log's own.
    static std::unique_ptr<LogFile> open(const Options& options);

    virtual ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& ownCall() const { return ownCall_; }
    const std::string& path() const { return path_; }
    std::size_t size() const { return file_->bytes().size(); }

    // The form fields that a Cabrillo log's header fills; empty for ADIF.
    virtual const std::vector<HeaderField>& cabrilloHeader() const;

    // One pass over every record, each mapped (prefixes from prefixOf) and handed to take in file
    // order. Each problem goes to say, when given, with the file, the line and the record number.
    // Throws InputError when the file becomes shorter while it is read.
    virtual void forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take) = 0;

    // The QSOs of the last pass that took their band's lower edge for want of a frequency.
    std::size_t withoutFrequency() const { return withoutFrequency_; }

    // What opening the log found worth telling (a Cabrillo fragment).
    const std::vector<std::string>& notes() const { return notes_; }

  protected:
    LogFile(const Options& options, std::unique_ptr<MappedFile> file);

    // One pass over the records: where it is, for the line numbers, the pages it is done with
    // and a file that changes under it.
    class Pass {
      public:
        explicit Pass(LogFile& log);
        std::size_t lineOf(std::size_t offset);
        // Hands one QSO to take and moves the pass on to position.
        void hand(QsoFields& qso, std::size_t position, const QsoTaker& take);
        void doneBefore(std::size_t position);

      private:
        LogFile& log_;
        std::size_t counted_ = 0; // the lines before this offset are counted
        std::size_t line_ = 1;    // the line at counted_
    };

    // Throws InputError when the file became shorter than it was when mapped.
    void checkWhole() const;
    std::string_view bytes() const { return file_->bytes(); }
    // The --call option, trimmed; empty when not given.
    const std::string& callOption() const { return callOption_; }
    // In capitals, as logging programs keep calls.
    void setOwnCall(std::string_view call);
    void addNote(std::string note) { notes_.push_back(std::move(note)); }

  private:
    std::string path_;
    std::string callOption_;
    std::unique_ptr<MappedFile> file_;
    std::string ownCall_;
    std::size_t withoutFrequency_ = 0;
    std::vector<std::string> notes_;
};

} // namespace ubaspring
