#pragma once

// One logged QSO as the texts and numbers that the plug-in's QSO export takes, and the rules
// that turn what loggers write into them. ADIF records (here) and Cabrillo QSO lines
// (host/cabrillo_reader.h) are both mapped one record at a time.

#include "host/adif_reader.h"
#include "platform/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

struct QsoFields {
    std::string ownCall;
    std::string call;
    std::optional<COleDateTime> time; // none: the record has no date
    unsigned frequencyHz = 0;
    bool frequencyFromBand = false; // no usable frequency: the band's lower edge stands in
    std::string mode;
    std::string rstSent;
    std::string rstReceived;
    std::string exchangeSent;
    std::string exchangeReceived;
    std::string prefix;
    std::string band;
    std::vector<std::string> problems; // fields that could not be read as they should
    std::size_t line = 0;              // in the log: the QSO line, or the record's first tag
};

using PrefixLookup = std::function<std::string(std::string_view call)>;

// fallbackOwnCall stands in for a record without STATION_CALLSIGN and OPERATOR. A record without
// BAND takes the band of its FREQ; one without a usable FREQ the lower edge of its band.
QsoFields qsoFromRecord(const AdifRecord& record, std::string_view fallbackOwnCall,
                        const PrefixLookup& prefixOf);

// The same into qso, whose texts keep the storage of the record mapped into it before: a pass
// over a log maps every record into one QsoFields.
void mapRecord(const AdifRecord& record, std::string_view fallbackOwnCall,
               const PrefixLookup& prefixOf, QsoFields& qso);

// The contest modes under the plug-in's names; any other mode is passed unchanged.
std::string contestMode(std::string_view mode, std::string_view submode);

// The ADIF band of a frequency, in lower case ("80m"), or empty outside the amateur bands.
std::string bandOfFrequency(std::uint64_t frequencyHz);

// The lower edge of a band in Hz ("80m": 3,500,000), or none for a band it does not know.
std::optional<unsigned> bandLowerEdgeHz(std::string_view band);

// text in capitals into target, whose storage is reused: calls reach the plug-in as logging
// programs store them.
void assignUpperCase(std::string& target, std::string_view text);

// A date and time of day that exist, as the plug-in's date-time value; none otherwise (a 30
// February is not rolled over into March).
std::optional<COleDateTime> validDateTime(int year, int month, int day, int hour, int minute,
                                          int second);

} // namespace ubaspring
