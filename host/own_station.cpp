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

std::string useOwnSection(StatsPlugin& plugin, SetupAnswer& answer,
                          const std::optional<std::string>& given,
                          const std::function<void(const std::string&)>& say) {
    answer.store = given;
    plugin.SetupSet0();
    answer.store.reset();
    if (given) {
        return *given;
    }
    const std::string stored(stats::text::trim(answer.shown));
    if (stored.empty()) {
        say("no own UBA section stored: the sent exchanges will carry none; give --section SEC "
            "(or set it with 'ubaspring setup')");
    }
    return stored;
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
