#pragma once

// Which own UBA section a Belgian station's contest uses. The section the log's sent exchanges
// carry, when they agree on one, is what the station sent; --section or the stored section may
// only confirm it. A section that is no UBA section, or one that differs from what the log
// sends, would go out in every sent exchange and in the LOCATION of the Cabrillo file: such a run
// is refused before anything is written, naming both values and the option that settles it.

#include "host/log_survey.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct OwnSectionChoice {
    std::string section;            // empty: the sent exchanges carry none
    bool store = false;             // to be stored through the setup form before the contest
    std::vector<std::string> notes; // lines that tell what was chosen or found
};

// The UBA section codes, for suggestions.
std::vector<std::string_view> sectionCodes();

// Throws InputError for a --section that is no UBA section, or that differs from the section
// the log's sent exchanges agree on.
void checkGivenSection(const std::string& given, const LogSurvey& survey);

// given is --section (in capitals), stored the section the setup form shows, settingsFile where it
// is stored (for the messages). Throws InputError as checkGivenSection does, and for a stored
// section, when none is given, that is no UBA section or differs from the log's.
OwnSectionChoice chooseOwnSection(const std::optional<std::string>& given, std::string_view stored,
                                  const LogSurvey& survey, std::string_view settingsFile);

} // namespace ubaspring
