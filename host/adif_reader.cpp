#include "host/adif_reader.h"

#include "facts/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace ubaspring {
namespace {

// The characters of a field name, by byte value: a look-up per character costs less than the
// four comparisons, and every tag of a log goes through it.
constexpr std::array<bool, 256> kFieldNameChars = [] {
    std::array<bool, 256> chars{};
    for (int c = 0; c < 256; ++c) {
        chars[static_cast<std::size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }
    return chars;
}();

bool isFieldNameChar(char c) {
    return kFieldNameChars[static_cast<unsigned char>(c)];
}

// Where a marker such as "<eoh>" starts in text, in any letter case, or npos.
std::size_t findMarker(std::string_view text, std::string_view marker, std::size_t from = 0) {
    for (std::size_t at = text.find('<', from); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        if (stats::text::startsWithIgnoringCase(text.substr(at), marker)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// Tags mostly follow each other a byte or two apart: a short look first saves a library call.
std::size_t findFrom(std::string_view text, char c, std::size_t from) {
    for (const std::size_t near = std::min(text.size(), from + 8); from < near; ++from) {
        if (text[from] == c) {
            return from;
        }
    }
    return text.find(c, from);
}

// The usual field tag, "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>", read in one scan; none for
// anything else, which the general reading in readTag sorts out the same way.
struct FieldTag {
    std::string_view name;
    std::size_t length;
    std::size_t close; // where its '>' is
};

std::optional<FieldTag> quickFieldTag(std::string_view bytes, std::size_t start) {
    std::size_t at = start + 1;
    while (at < bytes.size() && isFieldNameChar(bytes[at])) {
        ++at;
    }
    if (at == start + 1 || at >= bytes.size() || bytes[at] != ':') {
        return std::nullopt;
    }
    const std::size_t nameEnd = at++;
    std::size_t length = 0;
    const std::size_t digits = at;
    // Nine digits cannot overflow; a longer length takes the general way.
    while (at < bytes.size() && at - digits < 9 && stats::text::isDigit(bytes[at])) {
        length = length * 10 + static_cast<std::size_t>(bytes[at] - '0');
        ++at;
    }
    if (at == digits || at >= bytes.size()) {
        return std::nullopt;
    }
    std::size_t close = at;
    if (bytes[at] == ':') {
        close = bytes.find('>', at);
    } else if (bytes[at] != '>') {
        return std::nullopt;
    }
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return FieldTag{bytes.substr(start + 1, nameEnd - start - 1), length, close};
}

std::optional<std::size_t> parseLength(std::string_view digits) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return length;
}

} // namespace

std::optional<std::string_view> AdifRecord::find(std::string_view name) const {
    for (const AdifField& field : fields) {
        if (stats::text::equalIgnoringCase(field.name, name)) {
            return field.value;
        }
    }
    return std::nullopt;
}

AdifReader::AdifReader(std::string_view bytes) : bytes_(bytes) {
    // Without a leading '<' the text up to <EOH> is the header (ADIF's own rule). Some loggers
    // begin the header with a tag of their own ("<ADIF VERSION=...>"): an <EOH> before the first
    // <EOR> makes that a header too.
    inHeader_ = !bytes_.empty() && (bytes_.front() != '<' || headerBeforeFirstRecord());
    hasHeader_ = inHeader_;
    withoutEndOfRecord_ = findMarker(bytes_, "<eor>") == std::string_view::npos;
    recordPerLine_ = withoutEndOfRecord_ && recordsOnLines();
}

namespace {

// The field names of the tags on one line, in upper case.
std::vector<std::string> fieldNamesOn(std::string_view line) {
    std::vector<std::string> names;
    for (std::size_t at = line.find('<'); at != std::string_view::npos;
         at = line.find('<', at + 1)) {
        const std::size_t colon = line.find(':', at);
        const std::size_t close = line.find('>', at);
        if (colon != std::string_view::npos && colon < close) {
            names.push_back(stats::text::upperCase(line.substr(at + 1, colon - at - 1)));
        }
    }
    return names;
}

} // namespace

// Without any <EOR>, the first two lines of fields after the header share a field name ("CALL"
// on both): each line is a record of its own.
bool AdifReader::recordsOnLines() const {
    std::size_t at = 0;
    if (hasHeader_) {
        const std::size_t end = findMarker(bytes_, "<eoh>");
        at = end == std::string_view::npos ? bytes_.size() : end + 5;
    }
    std::vector<std::vector<std::string>> lines;
    while (at < bytes_.size() && lines.size() < 2) {
        const std::size_t end = std::min(bytes_.find('\n', at), bytes_.size());
        std::vector<std::string> names = fieldNamesOn(bytes_.substr(at, end - at));
        if (!names.empty()) {
            lines.push_back(std::move(names));
        }
        at = end + 1;
    }
    return lines.size() == 2 &&
           std::any_of(lines[0].begin(), lines[0].end(), [&lines](const std::string& name) {
               return std::find(lines[1].begin(), lines[1].end(), name) != lines[1].end();
           });
}

// In a file of one record per line, a line break between the record's last field and the next
// tag ends the record.
bool AdifReader::lineEndsRecord() const {
    return recordPerLine_ && !inHeader_ && !fields_.empty() && position_ > fieldsEnd_ &&
           bytes_.substr(fieldsEnd_, position_ - fieldsEnd_).find('\n') != std::string_view::npos;
}

std::optional<AdifRecord> AdifReader::next() {
    fields_.clear(); // the record handed out last
    while (!finished_) {
        position_ = findFrom(bytes_, '<', position_);
        if (position_ == std::string_view::npos) {
            position_ = bytes_.size();
            return finish(true);
        }
        if (lineEndsRecord()) {
            sayRecordPerLine();
            return record();
        }
        // Nearly every tag is a field of a record or the record's end: those are read here at
        // once, the rest the general way.
        if (readRecordField()) {
            continue;
        }
        if (!inHeader_ && stats::text::startsWithIgnoringCase(bytes_.substr(position_), "<eor>")) {
            position_ += 5;
            if (!fields_.empty()) {
                return record();
            }
            continue;
        }
        switch (readTag()) {
        case Tag::Read:
            break;
        case Tag::EndOfRecord:
            if (!fields_.empty()) {
                return record();
            }
            break;
        case Tag::EndOfFile:
            return finish(false);
        }
    }
    return std::nullopt;
}

std::vector<AdifProblem> AdifReader::takeProblems() {
    return std::exchange(problems_, {});
}

bool AdifReader::headerBeforeFirstRecord() const {
    const std::size_t firstRecordEnd = findMarker(bytes_, "<eor>");
    return findMarker(bytes_.substr(0, firstRecordEnd), "<eoh>") != std::string_view::npos;
}

void AdifReader::sayRecordPerLine() {
    if (!saidRecordPerLine_) {
        problem(recordOffset_, "no <EOR> in the file, and each line starts the same fields "
                               "again: read as one record per line");
        saidRecordPerLine_ = true;
    }
}

void AdifReader::problem(std::size_t offset, std::string message) {
    problems_.push_back({offset, std::move(message)});
}

// A record's field at '<' whose data the file holds whole, taken and moved past; false for any
// other tag, which readTag reads as it reads all of them.
bool AdifReader::readRecordField() {
    const std::optional<FieldTag> tag = quickFieldTag(bytes_, position_);
    if (!tag || inHeader_ || tag->length > bytes_.size() - (tag->close + 1)) {
        return false;
    }
    if (fields_.empty()) {
        recordOffset_ = position_;
    }
    fields_.push_back({tag->name, bytes_.substr(tag->close + 1, tag->length)});
    position_ = tag->close + 1 + tag->length;
    fieldsEnd_ = position_;
    return true;
}

// Reads the tag at '<' and its data, and moves past them.
AdifReader::Tag AdifReader::readTag() {
    const std::size_t start = position_;
    if (const std::optional<FieldTag> tag = quickFieldTag(bytes_, start)) {
        position_ = tag->close + 1;
        return readValue(start, tag->name, tag->length);
    }
    const std::size_t close = bytes_.find('>', start + 1);
    if (close == std::string_view::npos) {
        if (!inHeader_) {
            problem(start, "a tag is not closed with '>' before the end of the file");
        }
        position_ = bytes_.size();
        return Tag::EndOfFile;
    }
    const std::string_view inside = bytes_.substr(start + 1, close - start - 1);
    position_ = close + 1;

    const std::size_t colon = inside.find(':');
    const std::string_view name = inside.substr(0, colon);
    if (name.empty() || !std::all_of(name.begin(), name.end(), isFieldNameChar)) {
        if (!inHeader_) {
            problem(start, "text '<" + std::string(inside.substr(0, 20)) +
                               "' is not a field tag; ignored");
        }
        return Tag::Read;
    }
    if (colon == std::string_view::npos) {
        return markerTag(start, name);
    }

    const std::string_view specifier = inside.substr(colon + 1);
    const std::optional<std::size_t> length = parseLength(specifier.substr(0, specifier.find(':')));
    if (!length) {
        problem(start, "field " + std::string(name) + " has no valid length; ignored");
        return Tag::Read;
    }
    return readValue(start, name, *length);
}

// The data of the field whose tag starts at start; position_ is just past the tag.
AdifReader::Tag AdifReader::readValue(std::size_t start, std::string_view name,
                                      std::size_t length) {
    if (length > bytes_.size() - position_) {
        problem(start, "field " + std::string(name) + " is " + std::to_string(length) +
                           " bytes long but the file ends first; record dropped");
        fields_.clear();
        position_ = bytes_.size();
        return Tag::EndOfFile;
    }
    const std::string_view value = bytes_.substr(position_, length);
    if (inHeader_) {
        // A header field whose length runs over the <EOH> after it, or into it, would hide every
        // record.
        const std::string_view reach = bytes_.substr(position_, length + 4);
        if (const std::size_t swallowed = findMarker(reach, "<eoh>");
            swallowed != std::string_view::npos && swallowed < length) {
            problem(start, "header field " + std::string(name) + " says it is " +
                               std::to_string(length) +
                               " bytes long and so runs over the <EOH> after it; the records "
                               "after that <EOH> are read");
            position_ += swallowed;
            return Tag::Read;
        }
    }
    if (fields_.empty()) {
        recordOffset_ = start;
    }
    fields_.push_back({name, value});
    position_ += length;
    fieldsEnd_ = position_;
    return Tag::Read;
}

AdifReader::Tag AdifReader::markerTag(std::size_t start, std::string_view name) {
    if (stats::text::equalIgnoringCase(name, "EOH")) {
        inHeader_ = false;
        fields_.clear(); // the header's own fields
    } else if (stats::text::equalIgnoringCase(name, "EOR")) {
        if (inHeader_) {
            // Stray text before the first tag, but no header: the fields were a record.
            problem(0, "text before the first tag but no <EOH>; read as records");
            inHeader_ = false;
            hasHeader_ = false;
        }
        return Tag::EndOfRecord;
    } else if (!inHeader_) {
        problem(start, "tag <" + std::string(name) + "> has no length; ignored");
    }
    return Tag::Read;
}

std::optional<AdifRecord> AdifReader::finish(bool complete) {
    finished_ = true;
    if (inHeader_) {
        problem(0, "the header has no <EOH>");
    } else if (complete && !fields_.empty()) {
        if (recordPerLine_) {
            sayRecordPerLine();
        } else {
            problem(recordOffset_, "the last record has no <EOR>; read as it is");
        }
        return record();
    }
    fields_.clear();
    return std::nullopt;
}

AdifLog parseAdif(std::string_view bytes) {
    AdifReader reader(bytes);
    AdifLog log;
    // Every field starts with '<': one pass of counting saves growing the array many times.
    log.fields.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '<')));
    struct Range {
        std::size_t offset;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Range> ranges;
    while (const std::optional<AdifRecord> record = reader.next()) {
        ranges.push_back({record->offset, log.fields.size(), record->fields.size()});
        log.fields.insert(log.fields.end(), record->fields.begin(), record->fields.end());
    }
    // Records keep index ranges while fields grow; spans are made once the fields stay put.
    log.records.reserve(ranges.size());
    const std::span<const AdifField> all(log.fields);
    for (const Range& range : ranges) {
        log.records.push_back({range.offset, all.subspan(range.first, range.count)});
    }
    log.hasHeader = reader.hasHeader();
    log.problems = reader.takeProblems();
    return log;
}

} // namespace ubaspring
