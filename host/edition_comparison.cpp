/*
 * Asks the plug-in for its result under the edition of the rules not in force, and says in one
 * line when that score differs. resultUnderOtherEdition switches the edition with chooseEdition,
 * takes GetResult0 while the session is quiet, switches back, and reruns SetupSet0 so that the
 * check reads what the settings now hold. tellOtherEdition compares only the score lines of the
 * two results.
 */
#include "host/edition_comparison.h"

#include "host/console.h"

namespace ubaspring {

std::string resultUnderOtherEdition(PluginSession& session, Edition inForce) {
    StatsPlugin& plugin = session.plugin();
    chooseEdition(plugin, session.setupAnswer(), otherEdition(inForce));
    session.setQuiet(true);
    int cabrilloDone = 0;
    std::string result = plugin.GetResult0(&cabrilloDone);
    session.setQuiet(false);
    chooseEdition(plugin, session.setupAnswer(), inForce);
    // The form shows what the settings hold: a file that took the first switch but not the
    // second would leave the next contest on the other edition.
    plugin.SetupSet0();
    // If the settings did not take the switch back, the shown edition is still the other one, and
    // the operator is told which option restores it.
    if (session.setupAnswer().shownEdition != inForce) {
        say("the settings file kept the " +
            std::string(otherEdition(inForce) == Edition::Published2024 ? "published rules"
                                                                        : "classic rules") +
            " after this run compared the editions; give " + std::string(rulesOption(inForce)) +
            " next time, or check Plugins/UBA_Spring.ini");
    }
    return result;
}

std::string_view scoreLineOf(std::string_view result) {
    const std::size_t start = result.find("Score: ");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = result.find_first_of("\r\n", start);
    // Example: in "...Score: 21*5 = 105\r\n" the view runs from 'S' up to but not including '\r';
    // with no line break after it, npos as the length takes the rest of the text.
    return result.substr(start, end == std::string_view::npos ? end : end - start);
}

void tellOtherEdition(std::string_view result, std::string_view otherResult, Edition inForce,
                      std::string_view what) {
    const std::string_view other = scoreLineOf(otherResult);
    // Nothing is said when the other result has no score line or has the same one; a result
    // without a score line still differs from any non-empty one.
    if (other.empty() || other == scoreLineOf(result)) {
        return;
    }
    const Edition otherOne = otherEdition(inForce);
    const std::string rules = otherOne == Edition::Published2024
                                  ? "the sponsor's published rules of 2024 give "
                                  : "the classic rules give ";
    say(std::string(what) + rules + std::string(other) + " (" + std::string(rulesOption(otherOne)) +
        ")");
}

} // namespace ubaspring
