/*
 * Reads and stores the plug-in's setup through its own setup form. Each call arms a SetupAnswer
 * with what to store, runs plugin.SetupSet0(), which with the session's dialog handler installed
 * reaches SetupAnswer::answer, and then disarms it. answer records what the form shows and
 * confirms the form only when there is something to store, so a read writes nothing. After a
 * store, checkStored opens the form again to see whether the settings kept the values. The rest
 * finds the section word that ends a sent exchange and removes it when it is the own section.
 */
#include "host/own_station.h"

#include "facts/text.h"
#include "host/input_error.h"

#include <stdexcept>

namespace ubaspring {

namespace {

constexpr const char* kChecked = "1";
constexpr const char* kUnchecked = "0";

// The setup form shows what the settings file holds: a file that could not be written
// (read-only, a full disk) keeps the old values, which the plug-in would use while the run and
// the Cabrillo header name the new ones. Throws std::runtime_error before anything is scored.
void checkStored(StatsPlugin& plugin, SetupAnswer& answer,
                 const std::optional<std::string>& section, const std::optional<Edition>& edition) {
    // storeSetup has already cleared the store fields, so this opening only reads the values back
    // into shownSection and shownEdition.
    plugin.SetupSet0();
    const std::string storedSection(stats::text::trim(answer.shownSection));
    std::string notKept;
    // Only the first mismatch is told, and the section is compared first: asked for LGE with
    // nothing kept, this gives "the section LGE (it holds none)".
    if (section && storedSection != *section) {
        notKept = "the section " + *section + " (it holds " +
                  (storedSection.empty() ? std::string("none") : storedSection) + ")";
    } else if (edition && answer.shownEdition != *edition) {
        notKept = std::string(rulesOption(*edition));
    }
    if (!notKept.empty()) {
        throw std::runtime_error("the settings file Plugins/UBA_Spring.ini did not keep " +
                                 notKept + "; is it read-only?: nothing scored");
    }
}

} // namespace

int SetupAnswer::answer(StatsDialog* dialog) {
    const char* section = dialog->getText(dialog, STATS_SETUP_SECTION);
    shownSection = section != nullptr ? section : "";
    const char* published = dialog->getText(dialog, STATS_SETUP_PUBLISHED_RULES);
    editionsKnown = published != nullptr;
    // Only the text "1" counts as ticked; a missing check box also reads as Classic, and
    // editionsKnown tells the two apart.
    shownEdition = editionsKnown && std::string_view(published) == kChecked ? Edition::Published2024
                                                                            : Edition::Classic;
    // Returning 0 closes the form without OK: an edition to store on a form without the box writes
    // nothing, not even the section, and storeSetup then reports it.
    if ((!storeSection && !storeEdition) || (storeEdition && !editionsKnown)) {
        return 0;
    }
    if (storeSection) {
        dialog->setText(dialog, STATS_SETUP_SECTION, storeSection->c_str());
    }
    if (storeEdition) {
        dialog->setText(dialog, STATS_SETUP_PUBLISHED_RULES,
                        *storeEdition == Edition::Published2024 ? kChecked : kUnchecked);
    }
    return 1;
}

void readSetup(StatsPlugin& plugin, SetupAnswer& answer) {
    // Cleared before the form opens, so the answer is a pure read whatever an earlier call left.
    answer.storeSection.reset();
    answer.storeEdition.reset();
    answer.editionsKnown = false;
    plugin.SetupSet0();
}

void storeSetup(StatsPlugin& plugin, SetupAnswer& answer, const std::optional<std::string>& section,
                const std::optional<Edition>& edition) {
    answer.storeSection = section;
    answer.storeEdition = edition;
    // Cleared so that only this opening of the form can set it.
    answer.editionsKnown = false;
    plugin.SetupSet0();
    // Disarmed at once so that the check below and later openings of the form do not store again.
    answer.storeSection.reset();
    answer.storeEdition.reset();
    // With no box, answer() returned 0, so nothing was stored and this throw tells why.
    if (edition && !answer.editionsKnown) {
        throw InputError("the plug-in has no choice of the rules in its setup form (an older "
                         "version?): --rules cannot be stored");
    }
    if (section || edition) {
        checkStored(plugin, answer, section, edition);
    }
}

void chooseEdition(StatsPlugin& plugin, SetupAnswer& answer, Edition edition) {
    answer.storeEdition = edition;
    plugin.SetupSet0();
    answer.storeEdition.reset();
}

Edition otherEdition(Edition edition) {
    return edition == Edition::Published2024 ? Edition::Classic : Edition::Published2024;
}

std::string_view rulesOption(Edition edition) {
    return edition == Edition::Published2024 ? "--rules 2024" : "--rules classic";
}

std::string_view sentSectionWord(std::string_view exchangeSent) {
    const std::string_view sent = stats::text::trim(exchangeSent);
    // Scans back from the end over letters: for "001 LGE" start stops at 4, giving the word "LGE"
    // after the serial "001".
    std::size_t start = sent.size();
    while (start > 0 && stats::text::isLetter(sent[start - 1])) {
        --start;
    }
    // No trailing letters, or letters only with nothing before them, give no word.
    if (start == sent.size() || start == 0) {
        return {};
    }
    const char before = sent[start - 1];
    // The word must follow a blank or a digit, so "12lge" yields "lge" while "A-LGE" yields none.
    const bool wordEnds = stats::text::isBlank(before) || stats::text::isDigit(before);
    const bool serialBefore = !stats::text::trim(sent.substr(0, start)).empty();
    return wordEnds && serialBefore ? sent.substr(start) : std::string_view();
}

void withoutOwnSection(QsoFields& qso, std::string_view section) {
    const std::string_view word = sentSectionWord(qso.exchangeSent);
    // Compared ignoring case, so an own section LGE also removes "lge"; an empty own section
    // removes nothing.
    if (section.empty() || !stats::text::equalIgnoringCase(word, section)) {
        return;
    }
    const std::string_view sent = stats::text::trim(qso.exchangeSent);
    // The word is a suffix of the trimmed text, so cutting its length off and trimming again turns
    // "001 LGE" into "001".
    qso.exchangeSent = std::string(stats::text::trim(sent.substr(0, sent.size() - word.size())));
}

} // namespace ubaspring
