/*
 * Builds each entrant's checking report as one text and writes one file per entrant. ReportWriter
 * adds the header and scores, then the count of each verdict, then one line for every QSO not
 * judged good. Each of those lines carries a reason drawn from the verdict, the matches and the
 * partner's log. problems calls findRepeated first, so that a dupe can name the line it repeats.
 */
#include "host/adjudication/checking_report.h"

#include "host/adjudication/output_file.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace ubaspring::adjudication {
namespace {

std::string timeOfDay(std::int32_t minute) {
    if (minute == kNoTime) {
        return "----";
    }
    // The double modulo keeps the result in 0 to 1439 even for a negative minute. For example, -1
    // becomes 1439 and prints "2359".
    const std::int32_t ofDay = ((minute % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", ofDay / 60, ofDay % 60);
    return text;
}

// Only a count of exactly 1 takes the singular. counted(0, "QSO", "QSOs") gives "0 QSOs".
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Gives text such as "12 QSOs, 30 points, 5 multipliers: 150".
std::string scoreLine(const PluginScore& score) {
    return counted(score.qsos, "QSO", "QSOs") + ", " + counted(score.points, "point", "points") +
           ", " + counted(score.multipliers, "multiplier", "multipliers") + ": " +
           std::to_string(score.score);
}

class ReportWriter {
  public:
    ReportWriter(const Adjudication& adjudication, std::size_t entrant)
        : a_(adjudication), logs_(adjudication.logs), entrant_(logs_.entrants()[entrant]),
          index_(entrant) {}

    // The text is moved out at the end, so each ReportWriter produces one report.
    std::string run() {
        const std::string_view call = logs_.callText(entrant_.call);
        text_ += "Checking report of " + std::string(call) + " (" +
                 entrant_.path.filename().string() + ")\n";
        text_ += "Contest part: " + a_.part.describe() + "\n";
        text_ += "Category: " + std::string(categoryName(categoryOf(entrant_)));
        // The section is added only when its code has text.
        if (const std::string_view section = logs_.sections().text(entrant_.section);
            !section.empty()) {
            text_ += ", section " + std::string(section);
        }
        text_ += "\n\n";
        const EntrantScores& scores = a_.scores[index_];
        if (scores.scored) {
            text_ += "Claimed score: " + scoreLine(scores.claimed) + "\n";
            text_ += "Checked score: " + scoreLine(scores.checked) + "\n";
        } else {
            text_ += "Score: the plug-in could not score this log again\n";
        }
        counts();
        problems();
        return std::move(text_);
    }

  private:
    void counts() {
        // Counts are indexed by the verdict's value. The entrant's QSOs are the indices first to
        // first + count - 1.
        std::array<std::size_t, kVerdictCount> counts{};
        for (std::uint32_t q = entrant_.first; q < entrant_.first + entrant_.count; ++q) {
            ++counts[static_cast<std::size_t>(a_.verdicts[q])];
        }
        text_ += "\nQSOs logged: " + std::to_string(entrant_.count) + "\n";
        for (const Verdict verdict : kVerdictsListed) {
            if (const std::size_t n = counts[static_cast<std::size_t>(verdict)]; n > 0) {
                text_ += "  " + std::string(verdictName(verdict)) + ": " + std::to_string(n) + "\n";
            }
        }
    }

    // Points to where the right call or exchange came from: the partner's call, its line in that
    // file, and its time of day.
    std::string where(std::uint32_t partner) const {
        const Entrant& them = logs_.entrantOfQso(partner);
        return std::string(logs_.callText(them.call)) + "'s log, line " +
               std::to_string(logs_.qsos()[partner].line) + " at " +
               timeOfDay(logs_.qsos()[partner].minute);
    }

    std::string explanation(std::uint32_t q, Verdict verdict) {
        const LoggedQso& qso = logs_.qsos()[q];
        // Only the two bust explanations use the partner.
        const std::uint32_t partner = a_.matches.partner[q];
        const std::string logged(logs_.callText(qso.call));
        switch (verdict) {
        case Verdict::OutsideHours:
            return "logged outside the part's hours (07:00-11:00 UTC on its day)";
        case Verdict::BustedCall:
            return "right call " + correction(logs_, a_.matches, q, verdict) + " (" +
                   where(partner) + ")";
        case Verdict::NotCounted:
            // A QSO is not counted for one of two reasons, and checking band and mode again tells
            // which applies.
            return a_.part.onBandAndMode(qso)
                       ? "a foreign station's QSO with a station outside Belgium scores nothing"
                       : "not on the part's band and mode";
        case Verdict::Dupe: {
            const auto first = firstOf_.find(sameQsoKey(qso));
            return "repeats the QSO on line " +
                   std::to_string(first != firstOf_.end() ? first->second : 0);
        }
        case Verdict::Nil:
            return logged + " sent a log that holds no such QSO";
        case Verdict::BustedExchange:
            return "copied \"" + copied(qso) + "\", sent " +
                   correction(logs_, a_.matches, q, verdict) + " (" + where(partner) + ")";
        case Verdict::Unique:
            return logged + " is in no other log and sent none; the QSO keeps its credit";
        case Verdict::Good:
            break;
        }
        return {};
    }

    std::string copied(const LoggedQso& qso) const {
        return exchangeText(qso.receivedSerial, logs_.sections().text(qso.receivedSection));
    }

    // The QSO a dupe repeats: of its call, band and mode, the one that was judged as a QSO of the
    // part and was no repeat itself (the first worked, wherever it stands in the file).
    void findRepeated() {
        // QSOs outside the part's hours, busted calls, ones not counted and dupes cannot be the
        // QSO a dupe repeats. emplace keeps, for each key, the first remaining QSO in file order.
        for (std::uint32_t q = entrant_.first; q < entrant_.first + entrant_.count; ++q) {
            switch (a_.verdicts[q]) {
            case Verdict::OutsideHours:
            case Verdict::BustedCall:
            case Verdict::NotCounted:
            case Verdict::Dupe:
                break;
            default:
                firstOf_.emplace(sameQsoKey(logs_.qsos()[q]), logs_.qsos()[q].line);
            }
        }
    }

    void problems() {
        findRepeated();
        bool any = false;
        for (std::uint32_t q = entrant_.first; q < entrant_.first + entrant_.count; ++q) {
            const LoggedQso& qso = logs_.qsos()[q];
            const Verdict verdict = a_.verdicts[q];
            if (verdict == Verdict::Good) {
                continue;
            }
            if (!any) {
                text_ += "\nQSOs with a verdict other than good (line, time, call as logged):\n";
                any = true;
            }
            // Fixed columns: the line right-aligned in 5, the call padded to 12, the verdict to
            // 16. Longer values push the rest right, and the head is cut at 95 characters.
            char head[96];
            std::snprintf(head, sizeof head, "  line %5u  %s  %-12s %-16s", qso.line,
                          timeOfDay(qso.minute).c_str(),
                          std::string(logs_.callText(qso.call)).c_str(),
                          std::string(verdictName(verdict)).c_str());
            text_ += head;
            text_ += explanation(q, verdict) + "\n";
        }
        // A log with no problem QSO gets this single line instead of the list.
        if (!any) {
            text_ += "\nEvery QSO is good.\n";
        }
    }

    const Adjudication& a_;
    const ContestLogs& logs_;
    const Entrant& entrant_;
    std::size_t index_;
    std::string text_;
    std::unordered_map<std::uint64_t, std::uint32_t> firstOf_; // first line per call, band, mode
};

} // namespace

std::string checkingReport(const Adjudication& adjudication, std::size_t entrant) {
    return ReportWriter(adjudication, entrant).run();
}

// A "/" would make a subfolder, so "ON4XX/P" becomes "ON4XX-P.txt".
std::string checkingReportName(std::string_view call) {
    std::string name(call);
    std::replace(name.begin(), name.end(), '/', '-');
    return name + ".txt";
}

// create_directories also makes missing parents and accepts a folder that already exists. Reports
// are written in entrant order.
void writeCheckingReports(const Adjudication& adjudication, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (std::size_t e = 0; e < adjudication.logs.entrants().size(); ++e) {
        OutputFile file(folder / checkingReportName(adjudication.logs.callText(
                                     adjudication.logs.entrants()[e].call)));
        file << checkingReport(adjudication, e);
        file.close();
    }
}

} // namespace ubaspring::adjudication
