// The contest report's escaping of what comes from a log (own call, log file name, the result
// text, err.txt's lines, a QSO's call and exchange in its table) on arbitrary bytes: the escaped
// text is well-formed UTF-8 without markup characters or control bytes, text that needed no
// escaping comes back unchanged, and on the whole page a log's texts add no element: the page holds
// as many '<' as with plain letters in their place.
#include "fuzz/byte_stream.h"
#include "fuzz/require.h"
#include "host/report/findings.h"
#include "host/report/html_page.h"
#include "host/report/html_text.h"
#include "host/report/qso_fates.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using stats::fuzz::require;

namespace {

// Well-formed UTF-8 (RFC 3629), checked by code points rather than by the escaper's table.
bool wellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80       ? 1
                                   : lead >> 5 == 6  ? 2
                                   : lead >> 4 == 14 ? 3
                                   : lead >> 3 == 30 ? 4
                                                     : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

bool isControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code < 0x20 && c != '\t' && c != '\n' && c != '\r') || code == 0x7F;
}

void checkEscaped(std::string_view text) {
    const std::string html = ubaspring::report::escaped(text);
    require(wellFormed(html), "escaped text is not well-formed UTF-8");
    require(html.find_first_of("<>\"'") == std::string::npos, "a markup character left as it is");
    require(std::none_of(html.begin(), html.end(), isControl), "a control byte left as it is");
    for (std::size_t at = html.find('&'); at != std::string::npos; at = html.find('&', at + 1)) {
        const std::string_view rest = std::string_view(html).substr(at);
        require(rest.starts_with("&amp;") || rest.starts_with("&lt;") || rest.starts_with("&gt;") ||
                    rest.starts_with("&quot;") || rest.starts_with("&#39;"),
                "an & that starts no character reference");
    }
    const bool plain = wellFormed(text) && text.find_first_of("&<>\"'") == std::string_view::npos &&
                       std::none_of(text.begin(), text.end(), isControl);
    require(!plain || html == text, "text that needed no escaping was changed");
}

std::string lettersLike(std::string_view text) {
    return std::string(text.size(), 'x');
}

// The text on one line of err.txt: its line breaks (and NUL bytes, where a line is cut when
// shown) as blanks.
std::string oneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return line;
}

// The page of one QSO with the call and exchange given, which wrote the last line of err.txt.
ubaspring::report::ContestReport reportOf(std::string_view call, std::string_view logFile,
                                          std::string_view result, std::string_view exchange,
                                          std::string_view errorLog, std::size_t heading) {
    ubaspring::report::ContestReport report;
    report.header.ownCall = call;
    report.header.ownPrefix = "DL";
    report.header.logFile = logFile;
    report.resultText = result; // shown as returned, since it is read as no table
    report.findings = ubaspring::report::groupFindings(ubaspring::report::errorLogLines(errorLog));
    ubaspring::QsoFields qso;
    qso.time = COleDateTime{42442.295, 0};
    qso.band = "80m";
    qso.mode = "CW";
    qso.call = call;
    qso.exchangeReceived = exchange;
    report.timeline.plan(qso.time);
    report.timeline.startErrorLog(heading);
    report.timeline.add(qso, 0, true, errorLog.size());
    report.timeline.recordPoint(std::nullopt);
    report.fates = ubaspring::report::qsoFates(report.timeline, report.findings, errorLog);
    return report;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stats::fuzz::ByteStream input({data, size});
    const std::string_view call = input.raw(input.byte() % 32);
    const std::string_view logFile = input.raw(input.byte() % 64);
    const std::string_view result = input.raw(input.byte());
    const std::string_view rest = input.rest();
    for (const std::string_view text : {call, logFile, result, rest}) {
        checkEscaped(text);
    }
    // err.txt's lines are grouped by their closing texts, so they keep theirs; only what a QSO's
    // fields put before them varies.
    const std::string heading = "UBA Spring TEST UBN file \r\n";
    const std::string findingLine = "QSO:  3550  CW  2016-03-13 0705  DL1ABC  599  001  ";
    const std::string errorLog = heading + findingLine + oneLine(rest) + "   DUPE !!!\r\n";
    const std::string plainLog = heading + findingLine + lettersLike(rest) + "   DUPE !!!\r\n";
    const std::string page = ubaspring::report::htmlPage(
        reportOf(call, logFile, result, rest, errorLog, heading.size()));
    const std::string plainPage = ubaspring::report::htmlPage(
        reportOf(lettersLike(call), lettersLike(logFile), lettersLike(result), lettersLike(rest),
                 plainLog, heading.size()));
    require(wellFormed(page), "the page is not well-formed UTF-8");
    require(std::count(page.begin(), page.end(), '<') ==
                std::count(plainPage.begin(), plainPage.end(), '<'),
            "a log's text added markup to the page");
    return 0;
}
