/*
 * Reads a Cabrillo log over three passes of its mapped bytes, each with a fresh CabrilloReader:
 * the constructor gathers the header tags and surveys every QSO line to decide the layout,
 * checkLines then refuses the log at the first line that misfits it, and forEachQso turns each
 * line into QsoFields under the stored layout_. layout_ must be set before the other two passes
 * read it. Every pass tells its Pass the reader position after each line and once at the end.
 */
#include "host/cabrillo_log_file.h"

#include "host/cabrillo_reader.h"
#include "host/header_form.h"
#include "host/input_error.h"

namespace ubaspring {
namespace {} // namespace

// The header lines are read first, and with them every QSO line, whose columns are decided from
// all of them.
CabrilloLogFile::CabrilloLogFile(const Options& options, std::unique_ptr<MappedFile> file,
                                 bool fragment)
    : LogFile(options, std::move(file)), fragment_(fragment) {
    CabrilloLog header;
    CabrilloReader reader(bytes(), fragment_);
    CabrilloLayoutSurvey lines;
    std::optional<CabrilloQsoLine> first;
    Pass pass(*this);
    // Only this pass hands the reader a header vector, so header tags are gathered once.
    while (const std::optional<CabrilloQsoLine> line = reader.next(&header.header)) {
        lines.add(line->text);
        if (!first) {
            first = line;
        }
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(reader.position());
    // The first line also gives the error its line number and a fragment its own call.
    if (!first) {
        throw InputError(path() + " is a Cabrillo log without QSO lines");
    }
    const std::optional<CabrilloLayout> layout = lines.decide();
    if (!layout) {
        throw InputError(path() + ":" + std::to_string(first->lineNumber) + ": " + lines.whyNone());
    }
    layout_ = *layout;
    checkLines();
    // The own call comes from --call, then CALLSIGN, then, for a fragment only, the fifth word of
    // the first QSO line, where the own call stands.
    std::string call = callOption();
    if (call.empty()) {
        call = header.value("CALLSIGN").value_or("");
    }
    if (call.empty() && fragment_) {
        const std::vector<std::string_view> words = qsoWords(first->text);
        call = words.size() > 4 ? std::string(words[4]) : std::string();
    }
    if (call.empty()) {
        throw InputError(path() + " names no own callsign (CALLSIGN); give --call");
    }
    setOwnCall(call);
    if (fragment_) {
        addNote(path() + " has QSO lines but no START-OF-LOG line: read as a piece of a " +
                "Cabrillo log (" + std::to_string(lines.lines()) + " QSO lines)");
    }
    header_ = headerFieldsOf(header);
}

// A line whose worked call would stand where the other lines have no call refuses the log: it
// has no reading that agrees with the rest, and a guess would score it wrong without a word.
void CabrilloLogFile::checkLines() {
    CabrilloReader reader(bytes(), fragment_);
    Pass pass(*this);
    while (const std::optional<CabrilloQsoLine> line = reader.next()) {
        if (const std::string why = misfit(qsoWords(line->text), layout_); !why.empty()) {
            throw InputError(path() + ":" + std::to_string(line->lineNumber) + ": " + why);
        }
        pass.doneBefore(reader.position());
    }
    pass.doneBefore(reader.position());
}

void CabrilloLogFile::forEachQso(const PrefixLookup& prefixOf, const Say& say,
                                 const QsoTaker& take) {
    Pass pass(*this);
    CabrilloReader reader(bytes(), fragment_);
    while (const std::optional<CabrilloQsoLine> line = reader.next()) {
        QsoFields qso = qsoFromCabrilloLine(*line, layout_, prefixOf);
        qso.line = line->lineNumber;
        // A line without an own call word takes the log's.
        if (qso.ownCall.empty()) {
            qso.ownCall = ownCall();
        }
        // say may be empty; then problems go unreported, though the QSO is still handed on.
        for (std::size_t i = 0; say && i < qso.problems.size(); ++i) {
            say(path() + ":" + std::to_string(line->lineNumber) + ": " + qso.problems[i]);
        }
        pass.hand(qso, reader.position(), take);
    }
    pass.doneBefore(reader.position());
}

} // namespace ubaspring
