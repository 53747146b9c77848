// A plug-in that does nothing: every export the command-line host calls returns at once, and
// AddData0 stores every QSO. Run through it, ubaspring costs what the host itself costs (reading,
// parsing, mapping and handing over the log), without the plug-in's work.
#include "plugin/exports.h"

extern "C" {

// The parameters are unnamed, so nothing of the reset is kept and every later call meets the same
// empty plug-in.
STATS_EXPORT int ResetStats0(const char*, int, const char*, COleDateTime*, COleDateTime*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*, int,
                             int, int, double, double, const char*, const char*, const char*) {
    return 0;
}

// Keeps the host's full parameter list so the host binds and calls it unchanged; returning 1 at
// once leaves only the cost of building the arguments.
STATS_EXPORT int AddData0(const char*, const char*, COleDateTime*, COleDateTime*, COleDateTime*,
                          COleDateTime*, unsigned, unsigned, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, int, int, int, double, double, const char*,
                          const char*, const char*, const char*, const char*) {
    return 1;
}

// Matches AddData0 in signature and return value, so removing a QSO costs the host what adding one
// does.
STATS_EXPORT int RemoveData0(const char*, const char*, COleDateTime*, COleDateTime*, COleDateTime*,
                             COleDateTime*, unsigned, unsigned, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, int, int, int, double, double,
                             const char*, const char*, const char*, const char*, const char*) {
    return 1;
}

// The two char* buffers at the end are left as the host passed them.
STATS_EXPORT int CheckCall0(const char*, unsigned, unsigned, const char*, const char*, const char*,
                            const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, const char*, int, int, int, double, double,
                            const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, char*, char*) {
    return 1;
}

// Returns a string literal, which outlives the call, so the host can still read the empty result
// after it returns.
STATS_EXPORT const char* GetResult0(int* done) {
    // A null mark is allowed and is simply skipped.
    if (done != nullptr) {
        *done = 0;
    }
    return "";
}

// Setup and both handler registrations do nothing, so the plug-in never calls back into the host.
STATS_EXPORT void SetupSet0() {}
STATS_EXPORT void SetDialogHandler(StatsDialogHandler, void*) {}
STATS_EXPORT void SetMessageHandler(StatsMessageHandler, void*) {}
}
