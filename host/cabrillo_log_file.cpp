#include "host/cabrillo_log_file.h"

#include "host/cabrillo_reader.h"
#include "host/header_form.h"
#include "host/input_error.h"

namespace ubaspring {
namespace {

std::string noPrefix(std::string_view) {
    return {};
}

} // namespace

CabrilloLogFile::CabrilloLogFile(const Options& options, std::unique_ptr<MappedFile> file)
    : LogFile(options, std::move(file)) {
    CabrilloLog header;
    CabrilloReader reader(bytes());
    Pass pass(*this);
    bool anyQso = false;
    while (reader.next(&header.header)) {
        anyQso = true;
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(reader.position());
    if (!anyQso) {
        throw InputError(path() + " is a Cabrillo log without QSO lines");
    }
    std::string call = callOption();
    if (call.empty()) {
        call = header.value("CALLSIGN").value_or("");
    }
    if (call.empty()) {
        throw InputError(path() + " names no own callsign (CALLSIGN); give --call");
    }
    setOwnCall(std::move(call));
    header_ = headerFieldsOf(header);
}

void CabrilloLogFile::forEachQso(const PrefixLookup& prefixOf, const Say& say,
                                 const QsoTaker& take) {
    Pass pass(*this);
    CabrilloReader reader(bytes());
    while (const std::optional<CabrilloQsoLine> line = reader.next()) {
        QsoFields qso = qsoFromCabrilloLine(*line, prefixOf);
        if (qso.ownCall.empty()) {
            qso.ownCall = ownCall();
        }
        for (std::size_t i = 0; say && i < qso.problems.size(); ++i) {
            say(path() + ":" + std::to_string(line->lineNumber) + ": " + qso.problems[i]);
        }
        pass.hand(qso, reader.position(), take);
    }
    pass.doneBefore(reader.position());
}

LogFile::Survey CabrilloLogFile::survey(const std::function<bool(const QsoKind&)>& counts) {
    Survey survey;
    Pass pass(*this);
    CabrilloReader reader(bytes());
    while (const std::optional<CabrilloQsoLine> line = reader.next()) {
        QsoFields qso = qsoFromCabrilloLine(*line, noPrefix);
        const QsoKind kind = qsoKindOf(qso);
        if (counts(kind)) {
            noteCountingBand(survey, kind.band);
            survey.lastCounting = std::move(qso);
        }
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(bytes().size());
    if (survey.lastCounting && survey.lastCounting->ownCall.empty()) {
        survey.lastCounting->ownCall = ownCall();
    }
    return survey;
}

} // namespace ubaspring
