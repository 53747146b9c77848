#pragma once

// Text from a log made safe for an HTML page: markup characters as character references, and
// bytes that are not text (control characters other than tabs and line breaks, broken UTF-8
// sequences) as U+FFFD, so that no log can add markup, end an attribute or upset the page's
// encoding.

#include <string>
#include <string_view>

namespace ubaspring::report {

// Appends text escaped for element content and for quoted attribute values alike.
void appendEscaped(std::string& html, std::string_view text);

std::string escaped(std::string_view text);

} // namespace ubaspring::report
