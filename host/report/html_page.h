#pragma once

// The report as one HTML page that needs nothing else: styles and charts inline, no script, no
// link out of the file. It reads at a phone's width and prints on A4.

#include "host/report/contest_report.h"

#include <string>

namespace ubaspring::report {

std::string htmlPage(const ContestReport& report);

} // namespace ubaspring::report
