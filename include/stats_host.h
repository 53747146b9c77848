/* Host interface of the Stats plug-in: lets a host show the plug-in's dialogs and messages its
 * own way instead of the plug-in's default (real windows on Windows, a terminal form on Linux).
 * Both functions are exported under these plain C names. */
#ifndef STATS_HOST_H
#define STATS_HOST_H

/* The ids of the dialogs and their controls; a host has the project's top folder on its include
 * path as well as include/. */
#include "resources/dialog_controls.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The answers of CheckCall0. */
enum StatsCallCheckAnswer {
    STATS_CHECK_DUPLICATE = 0,         /* the call is in the log on this band */
    STATS_CHECK_NO_NEW_MULTIPLIER = 1, /* not a duplicate; no new multiplier on this band */
    STATS_CHECK_NEW_MULTIPLIER = 2,    /* not a duplicate; a new multiplier on this band */
    STATS_CHECK_NOT_VALID_HERE = 4     /* the band texts disagree, or a foreign own station asked
                                          about a station that is not Belgian */
};

typedef struct StatsDialog StatsDialog;

/* One open modal dialog, valid only while the handler runs. */
struct StatsDialog {
    int templateId;        /* 101 or 104 */
    const char* caption;   /* the dialog's caption */
    int controlCount;      /* controls that carry a value */
    const int* controlIds; /* their ids, in the template's order */
    /* The control's text (a check box carries "0", "1" or "2"); null for an unknown id. */
    const char* (*getText)(StatsDialog* dialog, int controlId);
    /* Replaces the control's text; 1 when done, 0 for an unknown id or a null text. */
    int (*setText)(StatsDialog* dialog, int controlId, const char* text);
    void* state; /* the plug-in's own; not for the host */
};

/* Runs inside the export that opened the dialog; returns 1 for OK and 0 for any other close.
 * Combo boxes hold the text they opened with (a value that begins a list item, ignoring case,
 * shows as that item); the texts reach the plug-in only when the handler returns 1. */
typedef int (*StatsDialogHandler)(void* context, StatsDialog* dialog);

/* Receives what the plug-in would show in a message box. */
typedef void (*StatsMessageHandler)(void* context, const char* text, const char* caption);

/* A null handler restores the default. */
typedef void (*SetDialogHandlerFunction)(StatsDialogHandler handler, void* context);
typedef void (*SetMessageHandlerFunction)(StatsMessageHandler handler, void* context);

#ifdef __cplusplus
}
#endif

#endif
