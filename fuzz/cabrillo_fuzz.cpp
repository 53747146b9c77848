// The command-line host's Cabrillo reader on arbitrary text: it returns, the layout it decides
// reads every QSO line, and what it reads is made of the input (views into it).
#include "facts/text.h"
#include "fuzz/require.h"
#include "host/cabrillo_reader.h"

#include <cstdint>
#include <string>
#include <string_view>

using stats::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto inside = [&text](std::string_view part) {
        return part.empty() || (part.data() >= text.data() &&
                                part.data() + part.size() <= text.data() + text.size());
    };
    const bool fragment =
        !ubaspring::looksLikeCabrillo(text) && ubaspring::looksLikeCabrilloFragment(text);
    const ubaspring::CabrilloLog log = ubaspring::parseCabrillo(text, fragment);
    for (const ubaspring::CabrilloTag& tag : log.header) {
        require(inside(tag.value), "a header value that is not part of the input");
    }
    const std::optional<ubaspring::CabrilloLayout> layout = ubaspring::layoutOf(log);
    require(layout.has_value() || !log.qsos.empty(), "no layout for a log without QSO lines");
    for (const ubaspring::CabrilloQsoLine& line : log.qsos) {
        require(line.lineNumber >= 1 && inside(line.text), "a QSO line that is not in the input");
        if (!layout) {
            continue;
        }
        const std::vector<std::string_view> words = ubaspring::qsoWords(line.text);
        const ubaspring::QsoColumns columns = ubaspring::columnsOf(words, *layout);
        require(inside(columns.call) && inside(columns.report) && inside(columns.receivedReport),
                "a column that is not part of the line");
        // A line that fits has a call wherever it reaches one.
        if (ubaspring::misfit(words, *layout).empty() && words.size() > 5 + layout->sentWords) {
            require(!columns.call.empty(), "a fitting line without its call");
        }
        const ubaspring::QsoFields qso = ubaspring::qsoFromCabrilloLine(
            line, *layout, [](std::string_view call) { return std::string(call.substr(0, 2)); });
        // Calls reach the plug-in in capitals, as logging programs keep them.
        std::string column(columns.call);
        for (char& c : column) {
            c = stats::text::toUpper(c);
        }
        require(qso.call == column, "the QSO's call is not its column's");
    }
    return 0;
}
