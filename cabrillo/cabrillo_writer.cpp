// The Cabrillo 2.0 file: header lines, one QSO line per logged QSO, the end line. The header is
// written at once and the QSO lines follow in pieces of whole lines as they are formatted, all
// without any newline translation, so that the CR LF line ends are exact on every platform, to a
// temporary file that then replaces the previous Cabrillo file whole.
#include "cabrillo/cabrillo_writer.h"

#include "facts/messages.h"
#include "facts/text.h"
#include "platform/whole_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace stats {
namespace {

// The fields of a QSO line written at out as printf would write them, returning the end. Host
// texts are taken as "%s" takes them, up to their first zero byte, and their line breaks become
// blanks, so that a text cannot forge another line of the log. Widths pad, never cut.
char* putText(char* out, std::string_view text) {
    for (const char c : text) {
        if (c == '\0') {
            break;
        }
        *out++ = c == '\r' || c == '\n' ? ' ' : c;
    }
    return out;
}

// "%-Ns": padded with blanks on the right.
char* putLeftAligned(char* out, std::string_view text, std::size_t width) {
    char* const start = out;
    out = putText(out, text);
    while (static_cast<std::size_t>(out - start) < width) {
        *out++ = ' ';
    }
    return out;
}

// "%Ns": padded with blanks on the left.
char* putRightAligned(char* out, std::string_view text, std::size_t width) {
    for (std::size_t length = text.substr(0, text.find('\0')).size(); length < width; ++length) {
        *out++ = ' ';
    }
    return putText(out, text);
}

// "%5i": padding, sign and digits written in place.
char* putNumber(char* out, std::int32_t value, std::size_t width) {
    std::uint32_t magnitude =
        value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::size_t length = value < 0 ? 2 : 1;
    for (std::uint32_t rest = magnitude; rest >= 10; rest /= 10) {
        ++length;
    }
    for (std::size_t i = length; i < width; ++i) {
        *out++ = ' ';
    }
    char* const end = out + length;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--at = '-';
    }
    return end;
}

char* putLiteral(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// The report column, "599 " or "59  ": always four characters.
char* putReport(char* out, std::string_view report) {
    std::memcpy(out, report.data(), 4);
    return out + 4;
}

// A literal of the format: a copy of a size known when compiling, which needs no library call.
template <std::size_t N> char* putFixed(char* out, const char (&text)[N]) {
    std::memcpy(out, text, N - 1);
    return out + (N - 1);
}

// A header line; a line break in its value would forge another line of the log.
void appendHeaderLine(std::string& out, std::string_view label, std::string_view value) {
    out += label;
    out += text::withoutLineBreaks(value);
    out += "\r\n";
}

} // namespace

QsoLineFormat::QsoLineFormat(const CabrilloLogData& log, const OwnStation& station)
    : report_(station.CwMode != 0 ? "599 " : "59  "),
      afterSent_(station.BelgianStation != 0 ? " " : "  ") {
    ownCall_.resize(log.callsign.size() + 13);
    ownCall_.resize(static_cast<std::size_t>(putLeftAligned(ownCall_.data(), log.callsign, 13) -
                                             ownCall_.data()));
}

std::size_t QsoLineFormat::longest(std::string_view call, std::string_view modeText,
                                   std::string_view exchangeSent,
                                   std::string_view exchangeReceived) const {
    // Beside its texts a line holds at most 34 characters of literals and number, the date text
    // and the padding of four fields to at most 32 columns.
    return 34 + kQsoTimeMaxLength + 32 + modeText.size() + ownCall_.size() + exchangeSent.size() +
           call.size() + exchangeReceived.size();
}

char* QsoLineFormat::write(char* out, std::string_view call, std::int32_t frequencyKhz,
                           std::string_view modeText, const COleDateTime& time,
                           std::string_view exchangeSent, std::string_view exchangeReceived) const {
    // "QSO: %5i %2s %s %-13s 599 %-5s  %-12s  599 %s\r\n".
    out = putFixed(out, "QSO: ");
    out = putNumber(out, frequencyKhz, 5);
    out = putFixed(out, " ");
    out = putRightAligned(out, modeText, 2);
    out = putFixed(out, " ");
    out += times_.write(time, out);
    out = putFixed(out, " ");
    out = putLiteral(out, ownCall_);
    out = putFixed(out, " ");
    out = putReport(out, report_);
    out = putLeftAligned(out, exchangeSent, 5);
    out = putLiteral(out, afterSent_);
    out = putLeftAligned(out, call, 12);
    out = putFixed(out, "  ");
    out = putReport(out, report_);
    out = putText(out, exchangeReceived);
    return putFixed(out, "\r\n");
}

void AddQsoLine(const QsoLineFormat& format, std::string& lines, std::string_view call,
                std::int32_t frequencyKhz, std::string_view modeText, const COleDateTime& time,
                std::string_view exchangeSent, std::string_view exchangeReceived) {
    // A line of ordinary fields is formatted on the stack.
    const std::size_t longest = format.longest(call, modeText, exchangeSent, exchangeReceived);
    char shortLine[256];
    std::string longLine(longest > sizeof shortLine ? longest : 0, '\0');
    char* const line = longLine.empty() ? shortLine : longLine.data();
    const char* const end =
        format.write(line, call, frequencyKhz, modeText, time, exchangeSent, exchangeReceived);
    lines.append(line, static_cast<std::size_t>(end - line));
}

std::string WriteLog(const CabrilloLogData& log, int belgianStation, std::int32_t claimedScore,
                     const QsoLineSource& qsoLines) {
    const std::string name = log.fileBaseName + ".cbr";

    std::string category = log.categoryOperator + " " + log.categoryBand + " " + log.categoryPower;
    if (belgianStation != 0) {
        category += " " + log.categoryMode;
    }
    char score[16];
    const std::string_view scoreText(
        score, std::to_chars(score, score + sizeof score, claimedScore).ptr - score);

    std::string header = "START-OF-LOG: 2.0\r\nCONTEST: UBA-SPRING\r\n";
    appendHeaderLine(header, "CALLSIGN: ", log.callsign);
    appendHeaderLine(header, "CATEGORY-OPERATOR: ", category);
    appendHeaderLine(header, "OPERATORS: ", log.operators);
    appendHeaderLine(header, "CLAIMED-SCORE: ", scoreText);
    appendHeaderLine(header, "NAME: ", log.operatorName);
    appendHeaderLine(header, "LOCATION: ", log.location);
    appendHeaderLine(header, "EMAIL: ", log.email);
    appendHeaderLine(header, "ADDRESS: ", log.address);
    appendHeaderLine(header, "ADDRESS: ", log.addressCity);
    appendHeaderLine(header, "ADDRESS: ", log.addressStateProvince);
    appendHeaderLine(header, "ADDRESS: ", log.addressPostalCode);
    appendHeaderLine(header, "ADDRESS: ", log.addressCountry);
    // A confirmed soapbox holds "\r\nSOAPBOX: " between its lines: it is written as it is.
    header += "SOAPBOX: ";
    header += log.soapbox;
    header += "\r\n";

    // Written whole or not at all: a failed write leaves the previous file as it was.
    platform::WholeFileWriter file(name);
    if (file.write({header})) {
        qsoLines([&file](std::string_view lines) { return file.write({lines}); });
        file.write({"END-OF-LOG:\r\n"});
    }
    if (const std::string reason = file.commit(); !reason.empty()) {
        return "File not produced: " + name + ": " + reason;
    }
    return std::string(messages::kFileProduced) + name;
}

} // namespace stats
