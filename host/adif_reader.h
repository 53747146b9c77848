#pragma once

// Reads ADIF 3 logs in their tagged form (.adi). Pure functions of the file's bytes, so that they
// can be fuzzed and tested without files. Names and values are views into those bytes, so that a
// log of 100,000 QSOs is read without copying a field, one record at a time.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct AdifField {
    std::string_view name;  // as written; ADIF names are case-insensitive
    std::string_view value; // the data bytes, exactly as many as the tag's length says
};

struct AdifRecord {
    std::size_t offset = 0; // byte offset of the record's first tag
    std::span<const AdifField> fields;

    // The value of the first field of that name, in any letter case, or none.
    std::optional<std::string_view> find(std::string_view name) const;
};

// Something wrong with the file that the reader worked around.
struct AdifProblem {
    std::size_t offset = 0;
    std::string message;
};

struct AdifLog {
    bool hasHeader = false;
    std::vector<AdifRecord> records; // their fields are views into fields below
    std::vector<AdifProblem> problems;
    std::vector<AdifField> fields; // the fields of every record, one record after the other
};

// Reads the records of a .adi file one at a time, so that only the record at hand is held. The
// rules are those of parseAdif below.
class AdifReader {
  public:
    explicit AdifReader(std::string_view bytes);

    // The next record, or none at the end of the file. Its fields stay valid until the next call.
    std::optional<AdifRecord> next();

    // The problems met since the last call, in file order.
    std::vector<AdifProblem> takeProblems();

    bool hasHeader() const { return hasHeader_; }

    // The file has no <EOR> at all: its records are its lines when each line starts the same
    // fields again, else everything after the header is one record.
    bool withoutEndOfRecord() const { return withoutEndOfRecord_; }

    // Where the reader is: every byte before it has been read for the last time.
    std::size_t position() const { return position_; }

  private:
    enum class Tag { Read, EndOfRecord, EndOfFile };

    bool headerBeforeFirstRecord() const;
    bool recordsOnLines() const;
    bool lineEndsRecord() const;
    void sayRecordPerLine();
    void problem(std::size_t offset, std::string message);
    bool readRecordField();
    Tag readTag();
    Tag readValue(std::size_t start, std::string_view name, std::size_t length);
    Tag markerTag(std::size_t start, std::string_view name);
    std::optional<AdifRecord> finish(bool complete);
    AdifRecord record() const { return {recordOffset_, fields_}; }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::vector<AdifField> fields_; // of the record being read
    std::size_t recordOffset_ = 0;
    std::vector<AdifProblem> problems_;
    bool inHeader_ = false;
    bool hasHeader_ = false;
    bool withoutEndOfRecord_ = false;
    bool recordPerLine_ = false;
    bool saidRecordPerLine_ = false;
    std::size_t fieldsEnd_ = 0; // where the last field of the record at hand ends
    bool finished_ = false;
};

// Parses a whole .adi file. Text before the first tag is a header when the file does not start
// with '<'; it ends at <EOH>. Field names are case-insensitive and the data length counts bytes.
// A record that is cut off at the end of the file is kept and reported; a record whose last field
// runs past the end of the file is dropped and reported. The log refers to bytes, which must
// outlive it; moving the log keeps its records valid.
AdifLog parseAdif(std::string_view bytes);

} // namespace ubaspring
