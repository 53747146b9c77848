/*
 * Checks an ADIF log and streams its QSOs. The constructor reads only the first record: it rejects
 * a file with no records, or one with no <EOR> whose first record repeats a field. It then takes
 * the own call from the option, or else from the first record's STATION_CALLSIGN and then its
 * OPERATOR. forEachQso reads the file again from the start with a fresh reader inside a Pass. It
 * reports the reader's and the mapping's problems with line numbers, hands each QSO on, and warns
 * when no record had an exchange field.
 */
#include "host/adif_log_file.h"

#include "facts/text.h"
#include "host/adif_reader.h"
#include "host/input_error.h"

#include <algorithm>
#include <set>

namespace ubaspring {
namespace {

// A record that holds a field twice (two CALLs) is several QSOs folded into one.
bool repeatsAField(const AdifRecord& record) {
    std::set<std::string> names;
    return std::any_of(record.fields.begin(), record.fields.end(),
                       [&names](const AdifField& field) {
                           // Names are upper-cased first, so "call" and "CALL" count as a repeat;
                           // insert returns false in .second when the name is already in the set.
                           return !names.insert(stats::text::upperCase(field.name)).second;
                       });
}

// The exchange fields of ADIF; a log without any of them gives the plug-in no exchange at all.
bool isExchangeField(std::string_view name) {
    for (const std::string_view exchange : {"SRX", "SRX_STRING", "STX", "STX_STRING"}) {
        if (stats::text::equalIgnoringCase(name, exchange)) {
            return true;
        }
    }
    return false;
}

} // namespace

AdifLogFile::AdifLogFile(const Options& options, std::unique_ptr<MappedFile> file)
    : LogFile(options, std::move(file)) {
    AdifReader reader(bytes());
    const std::optional<AdifRecord> first = reader.next();
    checkWhole();
    if (!first) {
        throw InputError(path() + " is neither an ADIF nor a Cabrillo log (no QSO records found)");
    }
    // With no <EOR> anywhere, a first record that still holds a field twice has several QSOs run
    // together, and the reader could not split them.
    if (reader.withoutEndOfRecord() && repeatsAField(*first)) {
        throw InputError(path() + " has no <EOR>, and its QSOs do not stand one per line: its " +
                         std::to_string(first->fields.size()) +
                         " fields cannot be told apart into QSOs (end each QSO with <EOR>)");
    }
    std::string call = callOption();
    // The option wins, because the loop only fills an empty call; STATION_CALLSIGN is tried before
    // OPERATOR.
    for (const char* name : {"STATION_CALLSIGN", "OPERATOR"}) {
        if (call.empty()) {
            call = stats::text::trim(first->find(name).value_or(""));
        }
    }
    if (call.empty()) {
        throw InputError(path() +
                         " names no own callsign (STATION_CALLSIGN or OPERATOR); give --call");
    }
    setOwnCall(call);
}

void AdifLogFile::forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take) {
    Pass pass(*this);
    AdifReader reader(bytes());
    // takeProblems empties the reader's list, so each problem is said once. The call after the
    // loop catches problems found at the end of the file.
    const auto sayParseProblems = [&] {
        for (const AdifProblem& problem : reader.takeProblems()) {
            if (say) {
                say(path() + ":" + std::to_string(pass.lineOf(problem.offset)) + ": " +
                    problem.message);
            }
        }
    };
    std::size_t number = 0;
    QsoFields qso;
    bool anyExchange = false;
    std::vector<std::string> fieldsSeen; // while no record has had an exchange field
    while (const std::optional<AdifRecord> record = reader.next()) {
        ++number;
        sayParseProblems();
        // Scanning stops once an exchange field is seen, so fieldsSeen only grows while the
        // warning below might still need it.
        for (std::size_t i = 0; !anyExchange && i < record->fields.size(); ++i) {
            const std::string name = stats::text::upperCase(record->fields[i].name);
            anyExchange = isExchangeField(name);
            if (std::find(fieldsSeen.begin(), fieldsSeen.end(), name) == fieldsSeen.end()) {
                fieldsSeen.push_back(name);
            }
        }
        mapRecord(*record, ownCall(), prefixOf, qso);
        qso.line = pass.lineOf(record->offset);
        if (say && !qso.problems.empty()) {
            const std::string where = path() + ":" + std::to_string(qso.line) + ": record " +
                                      std::to_string(number) + ": ";
            for (const std::string& problem : qso.problems) {
                say(where + problem);
            }
        }
        pass.hand(qso, reader.position(), take);
    }
    sayParseProblems();
    // number > 0 keeps the warning from firing when no record was read.
    if (say && number > 0 && !anyExchange) {
        std::string names;
        for (const std::string& name : fieldsSeen) {
            names += (names.empty() ? "" : ", ") + name;
        }
        say(path() +
            ": no record has an exchange field (SRX, SRX_STRING, STX, STX_STRING), so "
            "every QSO lacks its exchanges; the fields seen: " +
            names);
    }
    pass.doneBefore(reader.position());
}

} // namespace ubaspring
