#pragma once

#include "platform/date_time.h"

#include <cstdint>
#include <string_view>

namespace stats {

// A record number that names no record.
inline constexpr std::uint32_t kNoRecord = 0xFFFFFFFF;
// The section of a record that has none.
inline constexpr std::uint8_t kNoSection = 0xFF;

// One logged QSO as the contest log stores it. The texts that differ from QSO to QSO lie one
// after the other in the log's text storage; those that repeat are numbers: the band and the
// mode index the contest's lists, the section indexes the section table, the prefix and the
// reports number texts of the log's pools.
struct CInfo {
    const char* texts = nullptr;              // call, exchangeReceived, exchangeSent
    double timeDays = 0.0;                    // the QSO's date-time as the host passed it
    std::uint32_t callLength = 0;             // worked callsign, as the host gave it
    std::uint32_t exchangeReceivedLength = 0; // normalised received exchange
    std::uint32_t exchangeSentLength = 0;     // own serial, and own section for a Belgian station
    std::uint32_t dxccPrefix = 0;             // worked station's prefix as stored ("IT9" as "I")
    std::uint32_t rstSent = 0;                // signal reports, as the host gave them
    std::uint32_t rstReceived = 0;
    std::int32_t frequencyKhz = 0;
    std::int32_t timeStatus = 0;
    std::uint32_t olderSameQso = kNoRecord; // the previous record of this call, band and mode
    std::uint8_t band = 0;                  // index in rules::kBands
    std::uint8_t mode = 0;                  // index in rules::kModes
    std::uint8_t section = kNoSection;      // acceptable UBA section of a Belgian worked station
    std::uint8_t flags = 0;

    static constexpr std::uint8_t kRemoved = 1; // taken out of the log, skipped until compacted
    static constexpr std::uint8_t kDupe = 2;    // an earlier record has the same call, band, mode

    std::string_view call() const { return {texts, callLength}; }
    std::string_view exchangeReceived() const {
        return {texts + callLength, exchangeReceivedLength};
    }
    std::string_view exchangeSent() const {
        return {texts + callLength + exchangeReceivedLength, exchangeSentLength};
    }
    COleDateTime time() const { return {timeDays, timeStatus}; }
    bool isDupe() const { return (flags & kDupe) != 0; }
    bool isRemoved() const { return (flags & kRemoved) != 0; }
};

} // namespace stats
