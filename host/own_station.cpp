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
    plugin.SetupSet0();
    const std::string storedSection(stats::text::trim(answer.shownSection));
    std::string notKept;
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
    shownEdition = editionsKnown && std::string_view(published) == kChecked ? Edition::Published2024
                                                                            : Edition::Classic;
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

SetupChoice settleSetup(StatsPlugin& plugin, SetupAnswer& answer,
                        const std::optional<std::string>& section,
                        const std::optional<Edition>& edition, bool belgian,
                        const std::function<void(const std::string&)>& say) {
    // The section is only for a Belgian station; the form keeps what it shows for another.
    answer.storeSection = belgian ? section : std::nullopt;
    answer.storeEdition = edition;
    answer.editionsKnown = false;
    plugin.SetupSet0();
    answer.storeSection.reset();
    answer.storeEdition.reset();
    if (edition && !answer.editionsKnown) {
        throw InputError("the plug-in has no choice of the rules in its setup form (an older "
                         "version?): --rules cannot be stored");
    }
    if ((belgian && section) || edition) {
        checkStored(plugin, answer, belgian ? section : std::nullopt, edition);
    }
    SetupChoice choice;
    choice.edition = edition.value_or(answer.shownEdition);
    if (!belgian) {
        return choice;
    }
    choice.ownSection = section.value_or(std::string(stats::text::trim(answer.shownSection)));
    if (choice.ownSection.empty()) {
        say("no own UBA section stored: the sent exchanges will carry none; give --section SEC "
            "(or set it with 'ubaspring setup')");
    }
    return choice;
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

void withoutOwnSection(QsoFields& qso, std::string_view section) {
    const std::string_view sent = qso.exchangeSent;
    if (section.empty() || sent.size() <= section.size()) {
        return;
    }
    const std::string_view end = sent.substr(sent.size() - section.size());
    const std::string_view rest = stats::text::trim(sent.substr(0, sent.size() - section.size()));
    const char before = sent[sent.size() - section.size() - 1];
    const bool wordEnds = stats::text::isBlank(before) || stats::text::isDigit(before);
    if (stats::text::equalIgnoringCase(end, section) && wordEnds && !rest.empty()) {
        qso.exchangeSent = std::string(rest);
    }
}

} // namespace ubaspring
