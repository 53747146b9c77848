#pragma once

// The results as one HTML page that needs no other file: no script, no link out, styles inline,
// readable on a phone and printable. Per category the entrants by checked score, then the club
// ranking, then how the logs were checked.

#include "host/adjudication/adjudication.h"

#include <string>

namespace ubaspring::adjudication {

std::string resultsPage(const Adjudication& adjudication);

} // namespace ubaspring::adjudication
