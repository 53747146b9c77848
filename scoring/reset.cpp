#include "scoring/reset.h"

#include "facts/contest_rules.h"
#include "facts/rules_edition.h"
#include "reports/error_log.h"

namespace stats {

void resetContest(ContestLog& log, SettingsFile& settings, OwnStation& station,
                  const char* ownPrefix) {
    log.empty();
    station.OwnSection = settings.readText("Province");
    station.edition = rules::editionOf(settings.readText(rules::kEditionKey));

    // A prefix naming another country makes the station foreign again; an empty one says nothing.
    if (ownPrefix != nullptr && ownPrefix[0] != '\0') {
        station.BelgianStation = rules::kBelgianPrefix == ownPrefix ? 1 : 0;
        settings.writeInt("BELGIUM", station.BelgianStation);
    }
    ErrorLog::start();
}

void markContestStart(SettingsFile& settings, int cabrilloFlag) {
    if (cabrilloFlag != 0) {
        settings.writeText("Start", "1");
    }
    // The key only alternates; nothing else reads it.
    settings.writeText("Start", settings.readInt("Start") != 0 ? "0" : "1");
}

} // namespace stats
