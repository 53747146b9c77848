// The Cabrillo 2.0 file: header lines, one QSO line per logged QSO, the end line. The lines are
// formatted into one buffer that is written at once, without any newline translation, so that
// its CR LF line ends are exact on every platform.
#include "cabrillo/cabrillo_writer.h"

#include "facts/messages.h"
#include "facts/text.h"
#include "platform/regular_file.h"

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

// "%5i".
char* putNumber(char* out, std::int32_t value, std::size_t width) {
    char digits[16];
    const auto length =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    for (std::size_t i = length; i < width; ++i) {
        *out++ = ' ';
    }
    return std::copy(digits, digits + length, out);
}

char* putLiteral(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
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

void AddQsoLine(const QsoLineFormat& format, std::string& lines, std::string_view call,
                std::int32_t frequencyKhz, std::string_view modeText, const COleDateTime& time,
                std::string_view exchangeSent, std::string_view exchangeReceived) {
    // "QSO: %5i %2s %s %-13s 599 %-5s  %-12s  599 %s\r\n". A line of ordinary fields is
    // formatted on the stack: beside its texts a line holds at most 34 characters of literals
    // and number, the date text and the padding of four fields to at most 32 columns.
    const std::size_t longest = 34 + kQsoTimeMaxLength + 32 + modeText.size() +
                                format.ownCall_.size() + exchangeSent.size() + call.size() +
                                exchangeReceived.size();
    char shortLine[256];
    std::string longLine(longest > sizeof shortLine ? longest : 0, '\0');
    char* const line = longLine.empty() ? shortLine : longLine.data();

    char* out = putLiteral(line, "QSO: ");
    out = putNumber(out, frequencyKhz, 5);
    out = putLiteral(out, " ");
    out = putRightAligned(out, modeText, 2);
    out = putLiteral(out, " ");
    out += format.times_.write(time, out);
    out = putLiteral(out, " ");
    out = putLiteral(out, format.ownCall_);
    out = putLiteral(out, " ");
    out = putLiteral(out, format.report_);
    out = putLeftAligned(out, exchangeSent, 5);
    out = putLiteral(out, format.afterSent_);
    out = putLeftAligned(out, call, 12);
    out = putLiteral(out, "  ");
    out = putLiteral(out, format.report_);
    out = putText(out, exchangeReceived);
    out = putLiteral(out, "\r\n");
    lines.append(line, static_cast<std::size_t>(out - line));
}

std::string WriteLog(const CabrilloLogData& log, int belgianStation, std::int32_t claimedScore) {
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

    platform::SystemFile file(name.c_str(), platform::FileAccess::Replace);
    file.write({header, log.qsoLines, "END-OF-LOG:\r\n"});
    if (const int error = file.close(); error != 0) {
        return "File not produced: " + name + ": " + std::strerror(error);
    }
    return std::string(messages::kFileProduced) + name;
}

} // namespace stats
