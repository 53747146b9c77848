#include "host/log_file.h"

#include "facts/text.h"

#include "host/adif_reader.h"
#include "host/header_form.h"
#include "host/input_error.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace ubaspring {
namespace {

// Line numbers of byte offsets for a pass that goes forward: the lines are counted once, as the
// pass moves on, so that the pages behind it can be given back and need not be read again.
class LineCounter {
  public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}

    std::size_t lineOf(std::size_t offset) {
        offset = std::min(offset, bytes_.size());
        if (offset < counted_) {
            counted_ = 0; // behind the pass, which no problem is: counted afresh
            line_ = 1;
        }
        for (const char* at = bytes_.data() + counted_;
             (at = static_cast<const char*>(std::memchr(
                  at, '\n', static_cast<std::size_t>(bytes_.data() + offset - at)))) != nullptr;
             ++at) {
            ++line_;
        }
        counted_ = offset;
        return line_;
    }

  private:
    std::string_view bytes_;
    std::size_t counted_ = 0;
    std::size_t line_ = 1; // the line at counted_
};

// A record that holds a field twice (two CALLs) is several QSOs folded into one.
bool repeatsAField(const AdifRecord& record) {
    std::set<std::string> names;
    return std::any_of(record.fields.begin(), record.fields.end(),
                       [&names](const AdifField& field) {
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

std::string noPrefix(std::string_view) {
    return {};
}

std::string optionCall(const Options& options) {
    return options.ownCall ? std::string(stats::text::trim(*options.ownCall)) : std::string();
}

} // namespace

// One pass over the records: where it is, for the line numbers, the pages it is done with and a
// file that changes under it.
class LogFile::Pass {
  public:
    explicit Pass(LogFile& log) : log_(log), lines_(log.file_->bytes()) {
        log_.withoutFrequency_ = 0;
    }

    std::size_t lineOf(std::size_t offset) { return lines_.lineOf(offset); }

    void hand(QsoFields& qso, std::size_t position, const QsoTaker& take) {
        log_.withoutFrequency_ += qso.frequencyFromBand ? 1 : 0;
        take(qso, position);
        doneBefore(position);
    }

    void doneBefore(std::size_t position) {
        log_.checkWhole();
        lines_.lineOf(position);
        log_.file_->releaseBefore(position);
    }

  private:
    LogFile& log_;
    LineCounter lines_;
};

LogFile::LogFile(const Options& options)
    : path_(options.logPath), file_(std::make_unique<MappedFile>(options.logPath)) {
    if (!file_->isOpen()) {
        throw InputError("cannot read " + path_ + ": " + file_->error());
    }
    if (file_->bytes().empty()) {
        throw InputError(path_ + " is empty");
    }
    fragment_ = looksLikeCabrilloFragment(file_->bytes());
    cabrillo_ = fragment_ || looksLikeCabrillo(file_->bytes());
    if (cabrillo_) {
        readCabrilloStart(options);
    } else {
        readAdifStart(options);
    }
}

void LogFile::checkWhole() const {
    if (file_->cutShort()) {
        throw InputError(path_ +
                         " became shorter while it was read (is a program writing it?); score "
                         "it once it is written whole");
    }
}

void LogFile::readAdifStart(const Options& options) {
    AdifReader reader(file_->bytes());
    const std::optional<AdifRecord> first = reader.next();
    checkWhole();
    if (!first) {
        throw InputError(path_ + " is neither an ADIF nor a Cabrillo log (no QSO records found)");
    }
    if (reader.withoutEndOfRecord() && repeatsAField(*first)) {
        throw InputError(path_ + " has no <EOR>, and its QSOs do not stand one per line: its " +
                         std::to_string(first->fields.size()) +
                         " fields cannot be told apart into QSOs (end each QSO with <EOR>)");
    }
    ownCall_ = optionCall(options);
    for (const char* name : {"STATION_CALLSIGN", "OPERATOR"}) {
        if (ownCall_.empty()) {
            ownCall_ = stats::text::trim(first->find(name).value_or(""));
        }
    }
    if (ownCall_.empty()) {
        throw InputError(path_ +
                         " names no own callsign (STATION_CALLSIGN or OPERATOR); give --call");
    }
}

// The header lines may stand anywhere between START-OF-LOG and END-OF-LOG: all are read first,
// and with them every QSO line, whose columns are decided from all of them.
void LogFile::readCabrilloStart(const Options& options) {
    CabrilloLog header;
    CabrilloReader reader(file_->bytes(), fragment_);
    CabrilloLayoutSurvey lines;
    std::optional<CabrilloQsoLine> first;
    Pass pass(*this);
    while (const std::optional<CabrilloQsoLine> line = reader.next(&header.header)) {
        lines.add(line->text);
        if (!first) {
            first = line;
        }
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(reader.position());
    if (!first) {
        throw InputError(path_ + " is a Cabrillo log without QSO lines");
    }
    const std::optional<CabrilloLayout> layout = lines.decide();
    if (!layout) {
        throw InputError(path_ + ":" + std::to_string(first->lineNumber) + ": " + lines.whyNone());
    }
    layout_ = *layout;
    checkCabrilloLines();
    ownCall_ = optionCall(options);
    if (ownCall_.empty()) {
        ownCall_ = header.value("CALLSIGN").value_or("");
    }
    if (ownCall_.empty() && fragment_) {
        const std::vector<std::string_view> words = qsoWords(first->text);
        ownCall_ = words.size() > 4 ? std::string(words[4]) : std::string();
    }
    if (ownCall_.empty()) {
        throw InputError(path_ + " names no own callsign (CALLSIGN); give --call");
    }
    if (fragment_) {
        notes_.push_back(path_ + " has QSO lines but no START-OF-LOG line: read as a piece of a " +
                         "Cabrillo log (" + std::to_string(lines.lines()) + " QSO lines)");
    }
    cabrilloHeader_ = headerFieldsOf(header);
}

// A line whose worked call would stand where the other lines have no call refuses the log: it
// has no reading that agrees with the rest, and a guess would score it wrong without a word.
void LogFile::checkCabrilloLines() {
    CabrilloReader reader(file_->bytes(), fragment_);
    Pass pass(*this);
    while (const std::optional<CabrilloQsoLine> line = reader.next()) {
        if (const std::string why = misfit(qsoWords(line->text), layout_); !why.empty()) {
            throw InputError(path_ + ":" + std::to_string(line->lineNumber) + ": " + why);
        }
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(reader.position());
}

void LogFile::forEachQso(const PrefixLookup& prefixOf, const Say& say, const QsoTaker& take) {
    Pass pass(*this);
    const std::string_view bytes = file_->bytes();
    if (cabrillo_) {
        CabrilloReader reader(bytes, fragment_);
        while (const std::optional<CabrilloQsoLine> line = reader.next()) {
            QsoFields qso = qsoFromCabrilloLine(*line, layout_, prefixOf);
            if (qso.ownCall.empty()) {
                qso.ownCall = ownCall_;
            }
            for (std::size_t i = 0; say && i < qso.problems.size(); ++i) {
                say(path_ + ":" + std::to_string(line->lineNumber) + ": " + qso.problems[i]);
            }
            pass.hand(qso, reader.position(), take);
        }
        pass.doneBefore(reader.position());
        return;
    }
    AdifReader reader(bytes);
    const auto sayParseProblems = [&] {
        for (const AdifProblem& problem : reader.takeProblems()) {
            if (say) {
                say(path_ + ":" + std::to_string(pass.lineOf(problem.offset)) + ": " +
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
        for (std::size_t i = 0; !anyExchange && i < record->fields.size(); ++i) {
            const std::string name = stats::text::upperCase(record->fields[i].name);
            anyExchange = isExchangeField(name);
            if (std::find(fieldsSeen.begin(), fieldsSeen.end(), name) == fieldsSeen.end()) {
                fieldsSeen.push_back(name);
            }
        }
        mapRecord(*record, ownCall_, prefixOf, qso);
        if (say && !qso.problems.empty()) {
            const std::string where = path_ + ":" + std::to_string(pass.lineOf(record->offset)) +
                                      ": record " + std::to_string(number) + ": ";
            for (const std::string& problem : qso.problems) {
                say(where + problem);
            }
        }
        pass.hand(qso, reader.position(), take);
    }
    sayParseProblems();
    if (say && number > 0 && !anyExchange) {
        std::string names;
        for (const std::string& name : fieldsSeen) {
            names += (names.empty() ? "" : ", ") + name;
        }
        say(path_ +
            ": no record has an exchange field (SRX, SRX_STRING, STX, STX_STRING), so "
            "every QSO lacks its exchanges; the fields seen: " +
            names);
    }
    pass.doneBefore(reader.position());
}

LogFile::Survey LogFile::survey(const std::function<bool(const QsoKind&)>& counts) {
    Survey survey;
    const auto note = [&survey, &counts](const QsoKind& kind) {
        if (!counts(kind)) {
            return false;
        }
        if (std::find(survey.countingBands.begin(), survey.countingBands.end(), kind.band) ==
            survey.countingBands.end()) {
            survey.countingBands.push_back(kind.band);
        }
        return true;
    };
    Pass pass(*this);
    if (cabrillo_) {
        CabrilloReader reader(file_->bytes(), fragment_);
        while (const std::optional<CabrilloQsoLine> line = reader.next()) {
            QsoFields qso = qsoFromCabrilloLine(*line, layout_, noPrefix);
            if (note(qsoKindOf(qso))) {
                survey.lastCounting = std::move(qso);
            }
            pass.doneBefore(reader.position());
        }
    } else {
        // The last record that counts is kept as its fields, views into the file, and mapped
        // once the pass is over.
        AdifReader reader(file_->bytes());
        std::vector<AdifField> last;
        std::size_t lastOffset = 0;
        while (const std::optional<AdifRecord> record = reader.next()) {
            static_cast<void>(reader.takeProblems());
            if (note(qsoKindOfRecord(*record))) {
                last.assign(record->fields.begin(), record->fields.end());
                lastOffset = record->offset;
            }
            pass.doneBefore(reader.position());
        }
        if (!last.empty()) {
            survey.lastCounting = qsoFromRecord({lastOffset, last}, ownCall_, noPrefix);
        }
    }
    pass.doneBefore(file_->bytes().size());
    if (survey.lastCounting && survey.lastCounting->ownCall.empty()) {
        survey.lastCounting->ownCall = ownCall_;
    }
    return survey;
}

} // namespace ubaspring
