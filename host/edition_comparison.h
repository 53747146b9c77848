#pragma once

// The score the other edition of the rules gives the same contest, told in one line when it
// differs, with the option that selects it: the operator sees that the two editions disagree
// without knowing that there are two. The plug-in keeps what both editions count, so the other
// edition's result is asked of it after the replay, the edition switched in its setup form and
// back, before the result that counts.

#include "host/own_station.h"
#include "host/plugin_session.h"

#include <string>
#include <string_view>

namespace ubaspring {

// The plug-in's result under the other edition. With Cabrillo output the plug-in writes its file
// then too, quietly; the result that follows writes it again.
std::string resultUnderOtherEdition(PluginSession& session, Edition inForce);

// "Score: 21*5 = 105", the score line of a result text; empty when it has none.
std::string_view scoreLineOf(std::string_view result);

// Says, when the score lines differ, what the other edition gives; what names the contest
// ("80m CW on 2024-03-03 alone: ") or is empty for the whole log.
void tellOtherEdition(std::string_view result, std::string_view otherResult, Edition inForce,
                      std::string_view what);

} // namespace ubaspring
