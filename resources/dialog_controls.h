/* The ids of the plug-in's two dialogs and of their controls, named once for the plug-in, its
 * resource script and every host (include/stats_host.h offers them). Plain C, so that a host
 * written in C can use them too. Both dialogs use 1001 and 1015, for different controls. */
#ifndef STATS_DIALOG_CONTROLS_H
#define STATS_DIALOG_CONTROLS_H

/* Template ids. */
enum StatsDialogId { STATS_DIALOG_CABRILLO_HEADER = 101, STATS_DIALOG_SETUP = 104 };

/* The buttons that close a dialog, in both templates. */
enum StatsButtonId { STATS_BUTTON_OK = 1, STATS_BUTTON_CANCEL = 2 };

/* Template 101, the Cabrillo header: one control per header field. */
enum StatsHeaderControl {
    STATS_HEADER_SOAPBOX = 1001,
    STATS_HEADER_ADDRESS = 1002,
    STATS_HEADER_ADDRESS_CITY = 1003,
    STATS_HEADER_EMAIL = 1004,
    STATS_HEADER_CLUB = 1005,
    STATS_HEADER_OPERATORS = 1006,
    STATS_HEADER_NAME = 1007,
    STATS_HEADER_CLAIMED = 1008,
    STATS_HEADER_CONTEST = 1009,
    STATS_HEADER_CALLSIGN = 1010,
    STATS_HEADER_ADDRESS_STATE_PROVINCE = 1011,
    STATS_HEADER_ADDRESS_POSTALCODE = 1012,
    STATS_HEADER_CATEGORY_OPERATOR = 1013,
    STATS_HEADER_CATEGORY_BAND = 1014,
    STATS_HEADER_ADDRESS_COUNTRY = 1015,
    STATS_HEADER_CATEGORY_ASSISTED = 1016,
    STATS_HEADER_CATEGORY_MODE = 1020,
    STATS_HEADER_CATEGORY_POWER = 1021,
    STATS_HEADER_CATEGORY_TRANSMITTER = 1022,
    STATS_HEADER_CATEGORY_OVERLAY = 1023,
    STATS_HEADER_LOCATION = 1024,
    STATS_HEADER_CATEGORY_STATION = 1025
};

/* Template 104, the setup dialog. */
enum StatsSetupControl {
    STATS_SETUP_SECTION = 1000,         /* the own UBA section */
    STATS_SETUP_MODE = 1001,            /* the contest mode */
    STATS_SETUP_PUBLISHED_RULES = 1002, /* check box: score by the published rules of 2024 */
    STATS_SETUP_MULTIPLIER = 1015       /* the multiplier-window option, a hidden check box */
};

#endif
