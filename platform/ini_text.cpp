#include "platform/ini_text.h"

#include "facts/text.h"

namespace stats::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using text::equalIgnoringCase;
using text::trim;

// Calls visit(line, index) for each line of the content, its terminator included, until visit
// returns false.
template <typename Visit> void forEachLine(std::string_view content, Visit visit) {
    for (std::size_t index = 0; !content.empty(); ++index) {
        const std::size_t end = content.find('\n');
        const std::size_t length = end == std::string_view::npos ? content.size() : end + 1;
        if (!visit(content.substr(0, length), index)) {
            return;
        }
        content.remove_prefix(length);
    }
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view body) {
    if (body.empty() || body.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = body.find(']');
    return trim(
        body.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<std::string_view> keyName(std::string_view body) {
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos || sectionName(body)) {
        return std::nullopt;
    }
    return trim(body.substr(0, equals));
}

std::string_view valueOf(std::string_view body) {
    std::string_view value = trim(body.substr(body.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::string_view withoutByteOrderMark(std::string_view content) {
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        content.remove_prefix(kByteOrderMark.size());
    }
    return content;
}

// Where a write of key in section goes: onto the key's line when the section has the key (the
// key keeping the spelling the file gives it, as on Windows), else after the section's last
// line that is not blank. Lines are views into the content; an empty view stands for none.
struct Placement {
    std::string_view keyLine;
    std::string_view storedKey;
    std::string_view lastOfSection;
};

Placement place(std::string_view content, std::string_view section, std::string_view key) {
    Placement placement;
    placement.storedKey = key;
    bool inSection = false;
    forEachLine(content, [&](std::string_view raw, std::size_t index) {
        const std::string_view body = index == 0 ? trim(withoutByteOrderMark(raw)) : trim(raw);
        if (const auto name = sectionName(body)) {
            if (!placement.lastOfSection.empty() && inSection) {
                return false; // the first section of that name takes the key
            }
            inSection = equalIgnoringCase(*name, section);
            if (inSection) {
                placement.lastOfSection = raw;
            }
        } else if (inSection) {
            if (const auto name = keyName(body); name && equalIgnoringCase(*name, key)) {
                placement.keyLine = raw;
                placement.storedKey = *name;
                return false;
            }
            if (!body.empty()) {
                placement.lastOfSection = raw;
            }
        }
        return true;
    });
    return placement;
}

// The same line of the content: lines are told apart by where they start.
bool isLine(std::string_view line, std::string_view raw) {
    return !line.empty() && line.data() == raw.data();
}

} // namespace

std::optional<std::string> find(std::string_view content, std::string_view section,
                                std::string_view key) {
    bool inSection = false;
    std::optional<std::string> value;
    forEachLine(withoutByteOrderMark(content), [&](std::string_view raw, std::size_t) {
        const std::string_view body = trim(raw);
        if (const auto name = sectionName(body)) {
            inSection = equalIgnoringCase(*name, section);
        } else if (inSection) {
            if (const auto name = keyName(body); name && equalIgnoringCase(*name, key)) {
                value = std::string(valueOf(body));
                return false;
            }
        }
        return true;
    });
    return value;
}

std::string store(std::string_view content, std::string_view section, std::string_view key,
                  std::string_view value) {
    const Placement placement = place(content, section, key);
    const std::string newLine =
        std::string(placement.storedKey) + "=" + text::withoutLineBreaks(value) + "\r\n";
    std::string result;
    result.reserve(content.size() + newLine.size() + section.size() + 8);
    std::string_view lastLine;
    forEachLine(content, [&](std::string_view raw, std::size_t) {
        lastLine = raw;
        if (isLine(placement.keyLine, raw)) {
            result += newLine;
            return true;
        }
        result += raw;
        if (raw.back() != '\n') {
            result += "\r\n"; // the file's last line had no line break
        }
        if (placement.keyLine.empty() && isLine(placement.lastOfSection, raw)) {
            result += newLine;
        }
        return true;
    });
    if (placement.keyLine.empty() && placement.lastOfSection.empty()) {
        if (!result.empty() && !trim(lastLine).empty()) {
            result += "\r\n";
        }
        result.append("[").append(section).append("]\r\n").append(newLine);
    }
    return result;
}

bool holds(std::string_view content, std::string_view section, std::string_view key,
           std::string_view value) {
    const Placement placement = place(content, section, key);
    // A write adds a line break to a last line without one.
    if (placement.keyLine.empty() || content.back() != '\n') {
        return false;
    }
    // The key's line must read exactly as a write puts it: key=value CR LF.
    std::string_view line = placement.keyLine;
    const std::string_view storedKey = placement.storedKey;
    if (line.size() != storedKey.size() + 1 + value.size() + 2 ||
        line.substr(0, storedKey.size()) != storedKey || line[storedKey.size()] != '=' ||
        line.substr(line.size() - 2) != "\r\n") {
        return false;
    }
    line = line.substr(storedKey.size() + 1, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char stored = value[i] == '\r' || value[i] == '\n' ? ' ' : value[i];
        if (line[i] != stored) {
            return false;
        }
    }
    return true;
}

} // namespace stats::ini
