#pragma once

// What an operator should look at before the Cabrillo file goes out, told before the plug-in
// writes it: QSOs outside the contest's hours or on more than one date, named, a band category
// that does not match the bands the log counts on, and header values that are not on the form's
// lists. The file is written all the same; these are the operator's to judge.

#include "host/command_line.h"
#include "host/log_survey.h"

#include <string>
#include <vector>

namespace ubaspring {

// One line each; header is the confirmed header form, every control's text.
std::vector<std::string> checksBeforeSending(const LogSurvey& survey,
                                             const std::vector<HeaderField>& header);

} // namespace ubaspring
