/* The exports of the Stats plug-in under their plain names, with the argument lists a logging
 * program passes. The caller removes the arguments (the platform's default calling convention).
 * A host declares pointers of these functions' types and looks each up by its name; the
 * meaning of each argument is in docs/host-interface.md. */
#ifndef STATS_EXPORTS_H
#define STATS_EXPORTS_H

#include "facts/ole_date_time.h"
#include "stats_host.h"

/* The plug-in itself marks its definitions as exported; a host needs nothing here. */
#ifndef STATS_EXPORT
#define STATS_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

STATS_EXPORT int GetNumberOfSets(void);
STATS_EXPORT const char* GetSetName(int set);
STATS_EXPORT int GetExchgCount0(const char*, const char*, const char*);
STATS_EXPORT int IsValidExchg0(const char*, const char*, const char*, const char*, int, int, int);
STATS_EXPORT int ResetStats0(const char*, int, const char*, COleDateTime*, COleDateTime*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*, int,
                             int, int, double, double, const char*, const char*, const char*);
STATS_EXPORT int AddData0(const char*, const char*, COleDateTime*, COleDateTime*, COleDateTime*,
                          COleDateTime*, unsigned, unsigned, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*, const char*,
                          const char*, const char*, int, int, int, double, double, const char*,
                          const char*, const char*, const char*, const char*);
STATS_EXPORT int RemoveData0(const char*, const char*, COleDateTime*, COleDateTime*, COleDateTime*,
                             COleDateTime*, unsigned, unsigned, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, const char*, const char*,
                             const char*, const char*, const char*, int, int, int, double, double,
                             const char*, const char*, const char*, const char*, const char*);
STATS_EXPORT int CheckCall0(const char*, unsigned, unsigned, const char*, const char*, const char*,
                            const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, const char*, int, int, int, double, double,
                            const char*, const char*, const char*, const char*, const char*,
                            const char*, const char*, char*, char*);
STATS_EXPORT const char* GetResult0(int*);
STATS_EXPORT void SetupSet0(void);
STATS_EXPORT void SetDialogHandler(StatsDialogHandler handler, void* context);
STATS_EXPORT void SetMessageHandler(StatsMessageHandler handler, void* context);

#ifdef __cplusplus
}
#endif

#endif
