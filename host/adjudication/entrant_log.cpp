/*
 * Reads one entrant's log through LogFile, keeping from its Cabrillo header only the own call,
 * power and location, trimmed and upper-cased. Each QSO is then passed to the caller's taker with
 * its line number.
 */
#include "host/adjudication/entrant_log.h"

#include "facts/text.h"
#include "resources/dialog_controls.h"

#include "host/log_file.h"

namespace ubaspring::adjudication {
namespace {

// Answers every call with an empty prefix, so reading does no country lookup.
std::string noPrefix(std::string_view) {
    return {};
}

} // namespace

EntrantHeader readEntrantLog(const std::filesystem::path& path, const EntrantQsoTaker& take) {
    Options options;
    options.logPath = path.string();
    const std::unique_ptr<LogFile> log = LogFile::open(options);
    EntrantHeader header;
    header.ownCall = stats::text::upperCase(stats::text::trim(log->ownCall()));
    // A log without Cabrillo header fields gets cabrillo false and empty power and location.
    header.cabrillo = !log->cabrilloHeader().empty();
    for (const HeaderField& field : log->cabrilloHeader()) {
        const std::string value = stats::text::upperCase(stats::text::trim(field.text));
        // Only these two fields are kept; if one appears twice, the later one wins.
        if (field.controlId == STATS_HEADER_CATEGORY_POWER) {
            header.power = value;
        } else if (field.controlId == STATS_HEADER_LOCATION) {
            header.location = value;
        }
    }
    log->forEachQso(noPrefix, {}, [&take](QsoFields& qso, std::size_t) { take(qso.line, qso); });
    return header;
}

} // namespace ubaspring::adjudication
