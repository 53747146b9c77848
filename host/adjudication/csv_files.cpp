/*
 * Writes three CSV files from a finished adjudication, each through an OutputFile that is closed
 * at the end. Verdict rows follow each entrant's QSOs in log order. Result rows follow
 * kCategories, with each category's entrants in the order the standings hold them. Club rows
 * follow standings.clubs as stored. Ranks come from ranks(), which expects each list already
 * ordered best first, and all numbers are streamed as long long.
 */
#include "host/adjudication/csv_files.h"

#include "host/adjudication/output_file.h"

namespace ubaspring::adjudication {

void writeVerdictsCsv(const Adjudication& adjudication, const std::filesystem::path& path) {
    const ContestLogs& logs = adjudication.logs;
    OutputFile file(path);
    file << "entrant,line,call,verdict,correct\n";
    for (const Entrant& entrant : logs.entrants()) {
        // The entrant's call is quoted once and reused on every row of its QSOs.
        const std::string call = csvField(logs.callText(entrant.call));
        // An entrant's QSOs are the contiguous range first to first + count of logs.qsos(), and
        // verdicts are indexed by the same QSO number.
        for (std::uint32_t q = entrant.first; q < entrant.first + entrant.count; ++q) {
            const LoggedQso& qso = logs.qsos()[q];
            const Verdict verdict = adjudication.verdicts[q];
            file << call << ',' << static_cast<long long>(qso.line) << ','
                 << csvField(logs.callText(qso.call)) << ',' << verdictName(verdict) << ','
                 << csvField(correction(logs, adjudication.matches, q, verdict)) << '\n';
        }
    }
    file.close();
}

void writeResultsCsv(const Adjudication& adjudication, const std::filesystem::path& path) {
    const ContestLogs& logs = adjudication.logs;
    OutputFile file(path);
    file << "category,rank,call,section,checked_score,claimed_score,checked_qsos,claimed_qsos,"
            "checked_multipliers,claimed_multipliers";
    // Verdict columns follow kVerdictsListed, the same order the counts take in each row below, so
    // header and rows line up.
    for (const Verdict verdict : kVerdictsListed) {
        file << ',' << verdictName(verdict);
    }
    file << '\n';
    for (const Category category : kCategories) {
        const std::vector<EntrantResult>& list =
            adjudication.standings.categories[static_cast<std::size_t>(category)];
        // Ranks go by checked score across the whole category list: scores 500, 480, 480, 300 give
        // places 1, 2, 2, 4.
        const std::vector<std::size_t> places =
            ranks(list, [](const EntrantResult& r) { return r.scores.checked.score; });
        for (std::size_t i = 0; i < list.size(); ++i) {
            const EntrantResult& result = list[i];
            const Entrant& entrant = logs.entrants()[result.entrant];
            file << csvField(categoryName(category)) << ',';
            // An unscored entrant gets an empty rank but keeps its comma, so every row has the
            // same number of fields.
            if (result.scores.scored) {
                file << static_cast<long long>(places[i]);
            }
            file << ',' << csvField(logs.callText(entrant.call)) << ','
                 << csvField(logs.sections().text(entrant.section));
            const PluginScore& checked = result.scores.checked;
            const PluginScore& claimed = result.scores.claimed;
            // The six figures go out in header order, each left empty for an unscored entrant.
            for (const long long figure :
                 {static_cast<long long>(checked.score), static_cast<long long>(claimed.score),
                  static_cast<long long>(checked.qsos), static_cast<long long>(claimed.qsos),
                  static_cast<long long>(checked.multipliers),
                  static_cast<long long>(claimed.multipliers)}) {
                file << ',';
                if (result.scores.scored) {
                    file << figure;
                }
            }
            // Verdict counts are written for every entrant, scored or not, indexed by the
            // verdict's enum value.
            for (const Verdict verdict : kVerdictsListed) {
                file << ','
                     << static_cast<long long>(result.verdicts[static_cast<std::size_t>(verdict)]);
            }
            file << '\n';
        }
    }
    file.close();
}

void writeClubsCsv(const Adjudication& adjudication, const std::filesystem::path& path) {
    const std::vector<ClubResult>& clubs = adjudication.standings.clubs;
    OutputFile file(path);
    file << "rank,section,score,members\n";
    // Clubs with equal scores share a rank, as in results.csv.
    const std::vector<std::size_t> places =
        ranks(clubs, [](const ClubResult& club) { return club.score; });
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        file << static_cast<long long>(places[i]) << ','
             << adjudication.logs.sections().text(clubs[i].section) << ','
             << static_cast<long long>(clubs[i].score) << ','
             << static_cast<long long>(clubs[i].members) << '\n';
    }
    file.close();
}

} // namespace ubaspring::adjudication
