/*
 * Text helpers of the terminal forms: the name shown for a control, its text with control bytes
 * masked, text split at line breaks, UTF-8 text measured in cells, and words wrapped to a width.
 */
#include "platform/posix/dialog_text.h"

#include "facts/text.h"

namespace stats::platform {

using platform::Control;
using platform::ControlKind;

std::string labelOf(const platform::DialogTemplate& dialog, const Control& control) {
    // A check box carries its own caption rather than a separate label.
    if (control.kind == ControlKind::CheckBox) {
        return std::string(text::trim(control.text));
    }
    for (const Control& label : dialog.controls) {
        if (label.kind == ControlKind::Label && label.labelFor == control.id) {
            return std::string(label.text);
        }
    }
    // Used when no label names the control.
    return "Control " + std::to_string(control.id);
}

std::string printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        // Control bytes, line breaks and DEL included, each show as '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return shown;
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // CR LF is one break: "a\r\nb" gives "a" and "b", and text ending in a break ends with
            // an empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::size_t cellsOf(std::string_view text) {
    std::size_t cells = 0;
    for (const char c : text) {
        // Skips UTF-8 continuation bytes (10xxxxxx), so "é", two bytes, counts as one cell.
        cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return cells;
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    while (!(text = text::trim(text)).empty()) {
        std::size_t end = 0;
        while (end < text.size() && !text::isBlank(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        // A word too long for the width still takes a line of its own, wider than the width.
        if (!line.empty() && cellsOf(line) + 1 + cellsOf(word) > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
    }
    // Empty or blank text still yields one empty line.
    if (!line.empty() || lines.empty()) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace stats::platform
