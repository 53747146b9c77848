// The texts of the full-screen form's fields: a value's lines laid into the rows of a multi-line
// field and read back, and what the screen may show of a value.
#include "platform/posix/field_text.h"

#include <gtest/gtest.h>

#include <locale.h>

namespace stats::platform {
namespace {

// This thread reads UTF-8 while the object lives, as the form's thread does.
class Utf8Thread {
  public:
    Utf8Thread()
        : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)), previous_(uselocale(locale_)) {}
    ~Utf8Thread() {
        uselocale(previous_);
        freelocale(locale_);
    }
    Utf8Thread(const Utf8Thread&) = delete;
    Utf8Thread& operator=(const Utf8Thread&) = delete;

  private:
    locale_t locale_;
    locale_t previous_;
};

TEST(FieldText, LinesFillTheRowsOfAMultiLineFieldAndComeBackJoinedWithCrLf) {
    const Utf8Thread utf8;
    const struct {
        const char* value;
        int width;
        const char* buffer;
        const char* text;
    } cases[] = {
        {"a\r\nb", 3, "a  b  ", "a\r\nb"},
        {"", 3, "   ", ""},
        {"a\nb\rc", 2, "a b c ", "a\r\nb\r\nc"},   // any line break, CR LF back
        {"a\r\n\r\nb", 2, "a   b ", "a\r\n\r\nb"}, // an empty line inside stays
        {"a \r\n\r\n", 2, "a     ", "a"},          // blanks and empty lines at the end go
        {"abcdef", 3, "abcdef", "abc\r\ndef"},     // a longer line takes two rows
        {"Zo\xC3\xAB\r\nx", 4, "Zo\xC3\xAB x   ", "Zo\xC3\xAB\r\nx"}, // characters, not bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(multiLineBuffer(c.value, c.width), c.buffer);
        EXPECT_EQ(multiLineText(c.buffer, c.width), c.text);
    }
}

TEST(FieldText, TheScreenGetsNoControlCharactersAndNoBytesTheLocaleCannotRead) {
    const Utf8Thread utf8;
    EXPECT_EQ(shownText("a\tb\x1b[2J\x7F"), "a?b?[2J?");
    EXPECT_EQ(shownText("Zo\xC3\xAB"), "Zo\xC3\xAB");
    EXPECT_EQ(shownText("Zo\xEB \xC3\xAB"), "Zo? ??"); // Latin-1 in a UTF-8 terminal
}

} // namespace
} // namespace stats::platform
