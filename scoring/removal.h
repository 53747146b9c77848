#pragma once

#include "scoring/contest_log.h"
#include "scoring/qso_arguments.h"

namespace stats {

// Withdraws one deleted QSO: 0 when refused (a mode that is not a contest mode, an empty
// exchange), 1 otherwise, whether or not a record matched.
int removeQso(ContestLog& log, const QsoArguments& qso);

} // namespace stats
