#pragma once

#include <string>
#include <string_view>

// Texts as the fields of the full-screen form hold them. Characters are counted as the current
// locale reads them (one cell each); a byte it cannot read counts as one.
namespace stats::platform {

// A value as the screen can show it: no control characters, and in a locale that cannot read
// its bytes, a question mark for each byte beyond ASCII.
std::string shownText(std::string_view value);

std::string withoutTrailingBlanks(std::string text);

// A multi-line field's buffer holds its rows one after the other, each width characters wide:
// each line of the value (broken by CR LF, CR or LF) starts a row and takes as many as it needs.
std::string multiLineBuffer(std::string_view value, int width);

// The lines of such a buffer joined with CR LF, each without the blanks at its end, the empty
// rows at the end left out.
std::string multiLineText(std::string_view buffer, int width);

} // namespace stats::platform
