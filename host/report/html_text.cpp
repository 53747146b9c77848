/*
 * Escapes log text for HTML one byte at a time. The five markup characters become character
 * references, and tabs and line breaks pass through. Other control bytes become the replacement
 * character. Bytes from 0x80 up pass only as whole well-formed UTF-8 sequences, which
 * sequenceLength checks; otherwise each bad byte becomes one replacement character.
 */
#include "host/report/html_text.h"

namespace ubaspring::report {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t sequenceLength(std::string_view text) {
    // text must not be empty, because byte(0) is read unguarded; appendEscaped calls this only
    // inside its non-empty loop.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first, so the second byte is read only when the whole sequence fits.
    // Only the first continuation byte has the narrowed range: after E0 it must be A0..BF, so E0
    // 80 80 is refused.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

void appendEscaped(std::string& html, std::string_view text) {
    while (!text.empty()) {
        const char c = text.front();
        const auto code = static_cast<unsigned char>(c);
        std::size_t used = 1;
        if (c == '&') {
            html += "&amp;";
        } else if (c == '<') {
            html += "&lt;";
        } else if (c == '>') {
            html += "&gt;";
        } else if (c == '"') {
            html += "&quot;";
        } else if (c == '\'') {
            html += "&#39;";
        } else if (c == '\t' || c == '\n' || c == '\r') {
            html += c; // white space to HTML, kept for preformatted text
        } else if (code < 0x20 || code == 0x7F) {
            html += kReplacement;
        } else if (code < 0x80) {
            html += c;
        } else if (const std::size_t length = sequenceLength(text); length > 0) {
            html += text.substr(0, length);
            used = length;
        } else {
            html += kReplacement;
        }
        // A refused lead byte uses up only itself, so decoding starts again at the very next byte:
        // C3 followed by 41 gives U+FFFD, then A.
        text.remove_prefix(used);
    }
}

std::string escaped(std::string_view text) {
    std::string html;
    appendEscaped(html, text);
    return html;
}

} // namespace ubaspring::report
