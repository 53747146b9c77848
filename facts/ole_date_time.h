/* The host's OLE date-time value, passed to the exports by pointer. Only these two members are
 * read; the layout (a day count at offset 0, a status at offset 8, 16 bytes) is the host's. Plain
 * C, as the exports' declarations for hosts use it. */
#ifndef STATS_OLE_DATE_TIME_H
#define STATS_OLE_DATE_TIME_H

#include <stdint.h>

typedef struct COleDateTime {
    double m_dt;      /* days since 1899-12-30 00:00; the fraction is the time of day */
    int32_t m_status; /* 0 valid, 1 invalid, 2 null */
} COleDateTime;

#ifdef __cplusplus
static_assert(sizeof(COleDateTime) == 16, "COleDateTime must match the host's layout");
#endif

#endif
