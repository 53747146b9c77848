/*
 * Translates a field value to and from the buffer of a multi-line form field. Characters are
 * stepped through with the locale's multibyte rules, an unreadable byte counting as one character.
 * multiLineBuffer pads each line to whole rows of width characters; multiLineText cuts the buffer
 * back into such rows and joins their trimmed text with CR LF.
 */
#include "platform/posix/field_text.h"

#include "platform/posix/dialog_text.h"

#include <cstdlib>
#include <cwchar>
#include <vector>

namespace stats::platform {
namespace {

constexpr std::string_view kLineBreak = "\r\n"; // as a Windows multi-line edit joins its lines

template <typename Visit> void forEachCharacter(std::string_view text, Visit visit) {
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = std::mbrlen(text.data() + at, text.size() - at, &state);
        // A null character (0) or an invalid or incomplete sequence (either error value exceeds
        // the bytes left) is taken as one byte, and the state is reset so the next byte starts
        // afresh.
        if (length == 0 || length > text.size() - at) {
            length = 1;
            state = std::mbstate_t{};
        }
        visit(text.substr(at, length));
        at += length;
    }
}

int characterCount(std::string_view text) {
    int count = 0;
    forEachCharacter(text, [&](std::string_view) { ++count; });
    return count;
}

std::vector<std::string> rowsOf(std::string_view buffer, int width) {
    std::vector<std::string> rows(1);
    int count = 0;
    forEachCharacter(buffer, [&](std::string_view character) {
        if (count == width) {
            rows.emplace_back();
            count = 0;
        }
        rows.back() += character;
        ++count;
    });
    return rows;
}

} // namespace

std::string shownText(std::string_view value) {
    std::string text = printable(value);
    // mbstowcs reports -1 when the current locale cannot read the text.
    if (std::mbstowcs(nullptr, text.c_str(), 0) == static_cast<std::size_t>(-1)) {
        for (char& c : text) {
            c = static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
        }
    }
    return text;
}

std::string withoutTrailingBlanks(std::string text) {
    // For an all-blank or empty text npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string multiLineBuffer(std::string_view value, int width) {
    std::string buffer;
    for (std::string_view line : linesOf(value)) {
        const std::string row = shownText(line);
        const int count = characterCount(row);
        // With width 10: 13 characters get 7 blanks to fill two rows, 10 get none, and an empty
        // line gets 10 so it still takes a row of its own.
        const int padding = count == 0 ? width : (width - count % width) % width;
        buffer += row + std::string(static_cast<std::size_t>(padding), ' ');
    }
    return buffer;
}

std::string multiLineText(std::string_view buffer, int width) {
    std::vector<std::string> lines;
    for (std::string& row : rowsOf(buffer, width)) {
        lines.push_back(withoutTrailingBlanks(std::move(row)));
    }
    // Rows of padding after the last line, including empty lines at the value's end, are dropped
    // here.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : std::string(kLineBreak)) + lines[i];
    }
    return text;
}

} // namespace stats::platform
