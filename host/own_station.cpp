#include "host/own_station.h"

#include "facts/text.h"

namespace ubaspring {

int SetupAnswer::answer(StatsDialog* dialog) {
    const char* section = dialog->getText(dialog, STATS_SETUP_SECTION);
    shown = section != nullptr ? section : "";
    if (!store) {
        return 0;
    }
    dialog->setText(dialog, STATS_SETUP_SECTION, store->c_str());
    return 1;
}

std::string storedOwnSection(StatsPlugin& plugin, SetupAnswer& answer) {
    answer.store.reset();
    plugin.SetupSet0();
    return answer.shown;
}

void storeOwnSection(StatsPlugin& plugin, SetupAnswer& answer, const std::string& section) {
    answer.store = section;
    plugin.SetupSet0();
    answer.store.reset();
}

std::string_view sentSectionWord(std::string_view exchangeSent) {
    const std::string_view sent = stats::text::trim(exchangeSent);
    std::size_t start = sent.size();
    while (start > 0 && stats::text::isLetter(sent[start - 1])) {
        --start;
    }
    if (start == sent.size() || start == 0) {
        return {};
    }
    const char before = sent[start - 1];
    const bool wordEnds = stats::text::isBlank(before) || stats::text::isDigit(before);
    const bool serialBefore = !stats::text::trim(sent.substr(0, start)).empty();
    return wordEnds && serialBefore ? sent.substr(start) : std::string_view();
}

void withoutOwnSection(QsoFields& qso, std::string_view section) {
    const std::string_view word = sentSectionWord(qso.exchangeSent);
    if (section.empty() || !stats::text::equalIgnoringCase(word, section)) {
        return;
    }
    const std::string_view sent = stats::text::trim(qso.exchangeSent);
    qso.exchangeSent = std::string(stats::text::trim(sent.substr(0, sent.size() - word.size())));
}

} // namespace ubaspring
