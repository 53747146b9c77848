#include "host/adjudication/entrant_log.h"

#include "platform/text.h"

#include "host/adif_reader.h"
#include "host/cabrillo_reader.h"
#include "host/file_bytes.h"
#include "host/input_error.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace ubaspring::adjudication {
namespace {

std::string noPrefix(std::string_view) {
    return {};
}

std::string upperTrimmed(std::string_view text) {
    return stats::text::upperCase(stats::text::trim(text));
}

EntrantHeader readCabrillo(std::string_view bytes, const std::string& path,
                           const EntrantQsoTaker& take) {
    CabrilloReader reader(bytes);
    std::vector<CabrilloTag> tags;
    bool anyQso = false;
    while (const std::optional<CabrilloQsoLine> line = reader.next(&tags)) {
        anyQso = true;
        take(line->lineNumber, qsoFromCabrilloLine(*line, noPrefix));
    }
    if (!anyQso) {
        throw InputError(path + " is a Cabrillo log without QSO lines");
    }
    EntrantHeader header;
    header.cabrillo = true;
    for (const CabrilloTag& tag : tags) {
        if (tag.name == "CALLSIGN" && header.ownCall.empty()) {
            header.ownCall = upperTrimmed(tag.value);
        } else if (tag.name == "CATEGORY-POWER") {
            header.power = upperTrimmed(tag.value);
        } else if (tag.name == "LOCATION") {
            header.location = upperTrimmed(tag.value);
        }
    }
    return header;
}

// Line numbers of record offsets, counted forward as the records come.
class LineCounter {
  public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}

    std::size_t lineOf(std::size_t offset) {
        offset = std::min(offset, bytes_.size());
        const char* at = bytes_.data() + counted_;
        const char* end = bytes_.data() + offset;
        while ((at = static_cast<const char*>(
                    std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) != nullptr) {
            ++line_;
            ++at;
        }
        counted_ = std::max(counted_, offset);
        return line_;
    }

  private:
    std::string_view bytes_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1;
};

EntrantHeader readAdif(std::string_view bytes, const std::string& path,
                       const EntrantQsoTaker& take) {
    AdifReader reader(bytes);
    LineCounter lines(bytes);
    EntrantHeader header;
    QsoFields qso;
    bool anyRecord = false;
    while (const std::optional<AdifRecord> record = reader.next()) {
        static_cast<void>(reader.takeProblems());
        if (!anyRecord) {
            anyRecord = true;
            for (const char* name : {"STATION_CALLSIGN", "OPERATOR"}) {
                if (header.ownCall.empty()) {
                    header.ownCall = upperTrimmed(record->find(name).value_or(""));
                }
            }
        }
        mapRecord(*record, header.ownCall, noPrefix, qso);
        take(lines.lineOf(record->offset), qso);
    }
    if (!anyRecord) {
        throw InputError(path + " is neither an ADIF nor a Cabrillo log (no QSO records found)");
    }
    return header;
}

} // namespace

EntrantHeader readEntrantLog(const std::filesystem::path& path, const EntrantQsoTaker& take) {
    const MappedFile file(path);
    if (!file.isOpen()) {
        throw InputError("cannot read " + path.string() + ": " + file.error());
    }
    const std::string_view bytes = file.bytes();
    if (bytes.empty()) {
        throw InputError(path.string() + " is empty");
    }
    EntrantHeader header = looksLikeCabrillo(bytes) ? readCabrillo(bytes, path.string(), take)
                                                    : readAdif(bytes, path.string(), take);
    if (file.cutShort()) {
        throw InputError(path.string() + " became shorter while it was read");
    }
    if (header.ownCall.empty()) {
        throw InputError(path.string() + " names no own callsign");
    }
    return header;
}

} // namespace ubaspring::adjudication
