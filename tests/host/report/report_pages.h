#pragma once

// What the report tests share: a small log over two Sundays (80m CW, then 2m) with a duplicate,
// a section that is not acceptable, a QSO on a band outside the contest and one with a station
// outside Belgium, written in time order or shuffled; and the checks that a page agrees with
// the plug-in's result and err.txt and that everything it links to is in it.

#include <cstddef>
#include <string>
#include <vector>

namespace ubaspring::test {

// The two-Sunday log as ADIF, by ownCall, sending ownSection after its serial when one is given;
// shuffled: the same records out of time order.
std::string twoSundayLog(const std::string& ownCall, const std::string& ownSection, bool shuffled);
inline constexpr std::size_t kTwoSundayQsos = 12;

// The charts of a page, each <svg class="chart">...</svg>, in page order.
std::vector<std::string> chartsOf(const std::string& html);

// The page between <main> and </main>: everything but the header, which names the log file and
// says whether it was in time order.
std::string mainOf(const std::string& html);

// The page agrees with the result text figure for figure (its table, and per band the QSOs of
// its rate tables), shows every line of err.txt as a finding linked to a QSO row, holds a row
// for each of the QSOs read, and every link in it leads to an element of the page.
void expectPageAgrees(const std::string& html, const std::string& resultText,
                      const std::string& errorLog, std::size_t qsosRead);

} // namespace ubaspring::test
