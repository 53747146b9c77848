#pragma once

#include "platform/dialog_template.h"

#include <string>
#include <string_view>
#include <vector>

// Texts of a dialog as both terminal forms show them.
namespace stats::platform {

// The label a value control shows: its own text for a check box, else the text of the label that
// names it.
std::string labelOf(const platform::DialogTemplate& dialog, const platform::Control& control);

// A value as it may be put on the screen: control characters would move the cursor or worse.
std::string printable(std::string_view text);

// The lines of a text that may break them with CR LF, CR or LF.
std::vector<std::string_view> linesOf(std::string_view text);

// How many character cells a UTF-8 text takes on a terminal (one per character).
std::size_t cellsOf(std::string_view text);

// The words of a text in lines of at most width cells; a longer word gets a line of its own.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

} // namespace stats::platform
