#include "host/log_file.h"

#include "platform/text.h"

#include "host/file_bytes.h"
#include "host/header_form.h"
#include "host/input_error.h"

#include <algorithm>

namespace ubaspring {
namespace {

std::size_t lineOf(const std::string& bytes, std::size_t offset) {
    const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(offset, bytes.size()));
    return 1 + static_cast<std::size_t>(std::count(bytes.begin(), end, '\n'));
}

std::string ownCallOf(const Options& options, const ParsedLog& log) {
    if (options.ownCall && !stats::text::trim(*options.ownCall).empty()) {
        return std::string(stats::text::trim(*options.ownCall));
    }
    if (log.cabrillo) {
        if (const auto call = log.cabrillo->value("CALLSIGN"); call && !call->empty()) {
            return std::string(*call);
        }
        throw InputError(options.logPath + " names no own callsign (CALLSIGN); give --call");
    }
    for (const char* name : {"STATION_CALLSIGN", "OPERATOR"}) {
        const std::string_view call =
            stats::text::trim(log.adif->records.front().find(name).value_or(""));
        if (!call.empty()) {
            return std::string(call);
        }
    }
    throw InputError(options.logPath +
                     " names no own callsign (STATION_CALLSIGN or OPERATOR); give --call");
}

} // namespace

ParsedLog readLog(const Options& options) {
    FileBytes file = readFileBytes(options.logPath);
    if (!file.bytes) {
        throw InputError("cannot read " + options.logPath + ": " + file.error);
    }
    if (file.bytes->empty()) {
        throw InputError(options.logPath + " is empty");
    }
    ParsedLog log;
    log.bytes = std::move(*file.bytes);
    if (looksLikeCabrillo(log.bytes)) {
        log.cabrillo = parseCabrillo(log.bytes);
        if (log.cabrillo->qsos.empty()) {
            throw InputError(options.logPath + " is a Cabrillo log without QSO lines");
        }
    } else {
        log.adif = parseAdif(log.bytes);
        if (log.adif->records.empty()) {
            throw InputError(options.logPath +
                             " is neither an ADIF nor a Cabrillo log (no QSO records found)");
        }
    }
    log.ownCall = ownCallOf(options, log);
    return log;
}

LoadedLog mapLog(const Options& options, const ParsedLog& log, const PrefixLookup& prefixOf,
                 const std::function<void(const std::string&)>& say) {
    LoadedLog loaded;
    loaded.ownCall = log.ownCall;
    // Where a problem lies is worked out only for the records that have one.
    const auto add = [&](QsoFields qso, const std::function<std::string()>& where) {
        for (const std::string& problem : qso.problems) {
            say(where() + problem);
        }
        loaded.withoutFrequency += qso.frequencyFromBand ? 1 : 0;
        loaded.qsos.push_back(std::move(qso));
    };
    if (log.cabrillo) {
        loaded.cabrilloHeader = headerFieldsOf(*log.cabrillo);
        loaded.qsos.reserve(log.cabrillo->qsos.size());
        for (const CabrilloQsoLine& line : log.cabrillo->qsos) {
            QsoFields qso = qsoFromCabrilloLine(line, prefixOf);
            if (qso.ownCall.empty()) {
                qso.ownCall = loaded.ownCall;
            }
            add(std::move(qso),
                [&] { return options.logPath + ":" + std::to_string(line.lineNumber) + ": "; });
        }
        return loaded;
    }
    for (const AdifProblem& problem : log.adif->problems) {
        say(options.logPath + ":" + std::to_string(lineOf(log.bytes, problem.offset)) + ": " +
            problem.message);
    }
    loaded.qsos.reserve(log.adif->records.size());
    std::size_t number = 0;
    for (const AdifRecord& record : log.adif->records) {
        ++number;
        add(qsoFromRecord(record, loaded.ownCall, prefixOf), [&] {
            return options.logPath + ":" + std::to_string(lineOf(log.bytes, record.offset)) +
                   ": record " + std::to_string(number) + ": ";
        });
    }
    return loaded;
}

} // namespace ubaspring
