// Texts from a log put into the page: markup escaped, bytes that are not text replaced.
#include "host/report/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ubaspring::report {
namespace {

struct EscapeCase {
    std::string text;
    std::string html;
};

const std::string kBad = "\xEF\xBF\xBD"; // U+FFFD

TEST(HtmlText, EscapesMarkupAndReplacesWhatIsNotText) {
    for (const EscapeCase& c : {
             EscapeCase{"ON4ABC", "ON4ABC"},
             EscapeCase{"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
             EscapeCase{"a&b\"c'd", "a&amp;b&quot;c&#39;d"},
             EscapeCase{"\" onload=\"x", "&quot; onload=&quot;x"},
             EscapeCase{"&lt;", "&amp;lt;"},
             EscapeCase{"a\tb\r\nc", "a\tb\r\nc"},
             EscapeCase{std::string("a\0b", 3), "a" + kBad + "b"},
             EscapeCase{"\x1b[31m\x7f", kBad + "[31m" + kBad},
             EscapeCase{"Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x93\xBB", // valid UTF-8 stays
                        "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x93\xBB"},
             EscapeCase{"Z\xFCrich", "Z" + kBad + "rich"},              // Latin-1
             EscapeCase{"\xC0\xAF", kBad + kBad},                       // overlong "/"
             EscapeCase{"\xED\xA0\x80", kBad + kBad + kBad},            // a surrogate
             EscapeCase{"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad}, // above U+10FFFF
             EscapeCase{"\xE2\x82", kBad + kBad},                       // cut short
             EscapeCase{"\xE2\x82<", kBad + kBad + "&lt;"},
         }) {
        EXPECT_EQ(escaped(c.text), c.html) << c.text;
    }
}

} // namespace
} // namespace ubaspring::report
