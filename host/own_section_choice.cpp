/*
 * Decides the own UBA section for a run from three sources: --section, the section stored in the
 * settings, and the one the log's sent exchanges agree on (agreedSentSection). A given --section
 * wins once checkGivenSection has found it a UBA section that matches the log. Otherwise a stored
 * section is checked the same way, and only when none is stored is the log's section chosen and
 * marked for storing. Each refusal throws InputError naming both values and the option that
 * settles it. Notes on sent exchanges that carry no agreed section are gathered first.
 */
#include "host/own_section_choice.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/input_error.h"
#include "host/nearest_text.h"

namespace ubaspring {
namespace {

// Exact, case-sensitive match among the words the sent exchanges end in; a section none of them
// carries counts 0 QSOs.
std::size_t qsosSending(const LogSurvey& survey, std::string_view section) {
    for (const auto& [word, qsos] : survey.sentSections) {
        if (word == section) {
            return qsos;
        }
    }
    return 0;
}

std::string carriedBy(const LogSurvey& survey, std::string_view section) {
    // The count picks the wording: 1 gives "LGE, … (1 QSO)", 3 gives "(3 QSOs)".
    const std::size_t qsos = qsosSending(survey, section);
    return std::string(section) + ", the section the log's sent exchanges carry (" +
           std::to_string(qsos) + (qsos == 1 ? " QSO)" : " QSOs)");
}

// What the sent exchanges carry when it is not one section: told, since it goes out as it is.
std::vector<std::string> sentSectionNotes(const LogSurvey& survey) {
    if (survey.sentSections.empty() || agreedSentSection(survey)) {
        return {};
    }
    // A single word with no agreed section is told as no UBA section, with the nearest codes
    // suggested.
    if (survey.sentSections.size() == 1) {
        const std::string& word = survey.sentSections.front().first;
        return {"the sent exchanges end in " + word + ", which is not a UBA section" +
                didYouMean(word, sectionCodes())};
    }
    std::string words;
    // Several words are listed with their counts, such as "LGE (12 QSOs), LG (1 QSO)", and the
    // exchanges are left unchanged.
    for (const auto& [word, qsos] : survey.sentSections) {
        words += (words.empty() ? "" : ", ") + word + " (" + std::to_string(qsos) +
                 (qsos == 1 ? " QSO)" : " QSOs)");
    }
    return {"the sent exchanges end in more than one word: " + words + "; they go out as they are"};
}

} // namespace

std::vector<std::string_view> sectionCodes() {
    // One view per entry of stats::SectionTable, in its order; didYouMean picks its suggestions
    // from these.
    return {stats::SectionTable.begin(), stats::SectionTable.end()};
}

void checkGivenSection(const std::string& given, const LogSurvey& survey) {
    if (!stats::isAcceptableSection(given)) {
        throw InputError("--section " + given + " is not a UBA section" +
                         didYouMean(given, sectionCodes()) +
                         "; the codes are listed by ubaspring score --help");
    }
    const std::optional<std::string> sent = agreedSentSection(survey);
    // Without an agreed sent section, any acceptable --section stands; only one that disagrees is
    // refused.
    if (sent && *sent != given) {
        throw InputError("--section " + given + " differs from " + carriedBy(survey, *sent) +
                         ": give --section " + *sent + ", or leave --section out");
    }
}

OwnSectionChoice chooseOwnSection(const std::optional<std::string>& given, std::string_view stored,
                                  const LogSurvey& survey, std::string_view settingsFile) {
    OwnSectionChoice choice;
    // Gathered before any branch so that these notes come first and are returned on every path
    // that does not throw.
    choice.notes = sentSectionNotes(survey);
    if (given) {
        checkGivenSection(*given, survey);
        choice.section = *given;
        // A given section is always marked for storing, even when it equals the stored one.
        choice.store = true;
        return choice;
    }
    const std::optional<std::string> sent = agreedSentSection(survey);
    // Blanks around the stored value are dropped, so an all-blank value counts as none stored.
    const std::string storedSection(stats::text::trim(stored));
    const std::string where =
        "the own UBA section stored in " + std::string(settingsFile) + ", " + storedSection + ",";
    // When the log agrees on a section, the message points to that one instead of suggesting near
    // codes.
    if (!storedSection.empty() && !stats::isAcceptableSection(storedSection)) {
        throw InputError(where + " is not a UBA section" +
                         (sent ? "; " + carriedBy(survey, *sent) + ": give --section " + *sent
                               : didYouMean(storedSection, sectionCodes()) +
                                     ": give --section SEC to store the right one"));
    }
    if (!storedSection.empty() && sent && *sent != storedSection) {
        throw InputError(where + " differs from " + carriedBy(survey, *sent) + ": give --section " +
                         *sent);
    }
    // Reached only when the stored section is absent or matches the log, so a stored one is used
    // without storing it again.
    if (!storedSection.empty()) {
        choice.section = storedSection;
    } else if (sent) {
        choice.section = *sent;
        choice.store = true;
        choice.notes.push_back("own UBA section " + *sent +
                               ", as the log's sent exchanges carry it; stored in " +
                               std::string(settingsFile) + " for the next runs");
    } else {
        choice.notes.push_back("no own UBA section stored: the sent exchanges will carry none; "
                               "give --section SEC (or set it with 'ubaspring setup')");
    }
    return choice;
}

} // namespace ubaspring
