/*
 * Opens the operator's log and gives each format's reader the bookkeeping of a pass. open maps the
 * file, rejects one that cannot be read or is empty, and picks the reader by the file's content. A
 * reader's pass hands each QSO through Pass::hand, which counts QSOs without a frequency, keeps
 * line numbers and gives back the pages behind the pass.
 */
#include "host/log_file.h"

#include "facts/text.h"
#include "host/adif_log_file.h"
#include "host/cabrillo_log_file.h"
#include "host/cabrillo_reader.h"
#include "host/input_error.h"

#include <algorithm>
#include <cstring>

namespace ubaspring {

std::unique_ptr<LogFile> LogFile::open(const Options& options) {
    auto file = std::make_unique<MappedFile>(options.logPath);
    if (!file->isOpen()) {
        throw InputError("cannot read " + options.logPath + ": " + file->error());
    }
    if (file->bytes().empty()) {
        throw InputError(options.logPath + " is empty");
    }
    // A whole Cabrillo log is tried before a fragment, and anything that is neither is read as
    // ADIF.
    if (looksLikeCabrillo(file->bytes())) {
        return std::make_unique<CabrilloLogFile>(options, std::move(file), false);
    }
    if (looksLikeCabrilloFragment(file->bytes())) {
        return std::make_unique<CabrilloLogFile>(options, std::move(file), true);
    }
    return std::make_unique<AdifLogFile>(options, std::move(file));
}

LogFile::LogFile(const Options& options, std::unique_ptr<MappedFile> file)
    : path_(options.logPath),
      callOption_(options.ownCall ? std::string(stats::text::trim(*options.ownCall)) : ""),
      file_(std::move(file)) {}

LogFile::~LogFile() = default;

const std::vector<HeaderField>& LogFile::cabrilloHeader() const {
    // A function-local static, so the reference returned stays valid for every log without a
    // header.
    static const std::vector<HeaderField> kNone;
    return kNone;
}

void LogFile::setOwnCall(std::string_view call) {
    assignUpperCase(ownCall_, call);
}

void LogFile::checkWhole() const {
    if (file_->cutShort()) {
        throw InputError(path_ +
                         " became shorter while it was read (is a program writing it?); score "
                         "it once it is written whole");
    }
}

LogFile::Pass::Pass(LogFile& log) : log_(log) {
    // Zeroed at the start of each pass, so withoutFrequency counts only the last pass.
    log_.withoutFrequency_ = 0;
}

// Line numbers of byte offsets for a pass that goes forward: the lines are counted once, as the
// pass moves on, so that the pages behind it can be given back and need not be read again.
std::size_t LogFile::Pass::lineOf(std::size_t offset) {
    const std::string_view bytes = log_.bytes();
    // Example: in "a\nb\nc", lineOf(4) counts the two newlines before offset 4 and returns 3; a
    // later lineOf(5) scans only byte 4.
    offset = std::min(offset, bytes.size());
    if (offset < counted_) {
        counted_ = 0; // behind the pass, which no problem is: counted afresh
        line_ = 1;
    }
    for (const char* at = bytes.data() + counted_;
         (at = static_cast<const char*>(std::memchr(
              at, '\n', static_cast<std::size_t>(bytes.data() + offset - at)))) != nullptr;
         ++at) {
        ++line_;
    }
    counted_ = offset;
    return line_;
}

void LogFile::Pass::hand(QsoFields& qso, std::size_t position, const QsoTaker& take) {
    log_.withoutFrequency_ += qso.frequencyFromBand ? 1 : 0;
    take(qso, position);
    doneBefore(position);
}

void LogFile::Pass::doneBefore(std::size_t position) {
    log_.checkWhole();
    // Lines are counted up to position before those pages are released, so the counting never
    // needs them again; checkWhole runs first, so a file cut short is never released or counted.
    lineOf(position);
    log_.file_->releaseBefore(position);
}

} // namespace ubaspring
