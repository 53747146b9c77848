#pragma once

#include <string_view>

// The texts that close the finding lines of err.txt. Each follows the QSO's fields after three
// blanks; a section that is not acceptable stands between two blanks and its text, two blanks
// before and after it.
namespace stats::finding_texts {

inline constexpr std::string_view kNoContestBand = "NO CONTEST BAND !!!";
inline constexpr std::string_view kNoTestMode = "NO TEST MODE !!!";
inline constexpr std::string_view kNoRxNumber = "NO RX NUMBER !!!";
inline constexpr std::string_view kDupe = "DUPE !!!";
inline constexpr std::string_view kSectionNotAcceptable = "UBA section is not acceptable !!!";
// Under the published rules a foreign station's QSO counts only with a Belgian station: the QSO
// is kept and scores nothing.
inline constexpr std::string_view kNotBelgianStation = "NOT A BELGIAN STATION, NO POINTS !!!";

} // namespace stats::finding_texts
