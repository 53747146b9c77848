#pragma once

// The checking report an entrant receives: the claimed and the checked score, the count of each
// verdict, and every QSO that lost its credit or was questioned, with the right call or exchange
// and where that came from.

#include "host/adjudication/adjudication.h"

#include <filesystem>
#include <string>

namespace ubaspring::adjudication {

std::string checkingReport(const Adjudication& adjudication, std::size_t entrant);

// The report's file name: the call with "/" as "-", and ".txt".
std::string checkingReportName(std::string_view call);

void writeCheckingReports(const Adjudication& adjudication, const std::filesystem::path& folder);

} // namespace ubaspring::adjudication
