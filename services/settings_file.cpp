/*
 * Converts between the settings file's text and integers, and passes each read or write of a key
 * to the platform's profile functions with the fixed section and path.
 */
#include "services/settings_file.h"

#include "facts/text.h"
#include "platform/profile.h"

#include <charconv>
#include <climits>

namespace stats {

int parseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text::isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 stops a long run of digits from overflowing, and still lets
        // "-2147483648" become INT_MIN once it is negated.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    // Only the positive side needs a cap. For example, "99999999999" is held at 2147483648 and
    // returns INT_MAX.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

std::string SettingsFile::readText(std::string_view key, std::string_view fallback) const {
    return platform::readProfileString(section_, key, fallback, path_);
}

int SettingsFile::readInt(std::string_view key) const {
    return parseLeadingInt(readText(key));
}

void SettingsFile::writeText(std::string_view key, std::string_view value) {
    platform::writeProfileString(section_, key, value, path_, buffer_);
}

void SettingsFile::writeInt(std::string_view key, int value) {
    // Sixteen bytes hold the sign and digits of any 32-bit int.
    char text[16];
    writeText(key, {text, std::to_chars(text, text + sizeof text, value).ptr});
}

} // namespace stats
