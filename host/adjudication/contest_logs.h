#pragma once

// The logs of one contest part as the cross-check needs them: every QSO as a compact record of
// numbers (calls interned, sections as codes, times in whole minutes), and each entrant with its
// own station's facts: 28 bytes per QSO with the number of its log, so 5 million QSOs in 140 MB.

#include "host/adjudication/call_table.h"
#include "host/adjudication/exchange_parts.h"
#include "host/adjudication/replay_qsos.h"
#include "host/qso_fields.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ubaspring::adjudication {

inline constexpr std::int32_t kNoTime = std::numeric_limits<std::int32_t>::min();
// Times are kept from 1899-12-30 00:00 to before this minute (about the year 3900); a QSO dated
// outside has no time.
inline constexpr std::int32_t kLatestMinute = 1 << 30;
inline constexpr std::uint8_t kNotListed = 0xFF; // a band or mode outside the contest's

struct LoggedQso {
    std::uint32_t line = 0;        // in the entrant's file
    CallId call = 0;               // the worked call as logged
    std::int32_t minute = kNoTime; // minutes since 1899-12-30 00:00 UTC
    std::uint16_t sentSerial = kNoSerial;
    std::uint16_t receivedSerial = kNoSerial;
    std::uint8_t sentSection = kNoSection;
    std::uint8_t receivedSection = kNoSection;
    std::uint8_t band = kNotListed; // place in stats::rules::kBands
    std::uint8_t mode = kNotListed; // place in stats::rules::kModes
    bool receivedGiven = false;     // the plug-in refuses a QSO without either exchange
    bool sentGiven = false;
};

// The call, band and mode of a QSO as one key: two QSOs of a log with the same key are one QSO and
// its repeat, as the plug-in tells them.
inline std::uint64_t sameQsoKey(const LoggedQso& qso) {
    return std::uint64_t{qso.call} << 16 | std::uint64_t{qso.band} << 8 | qso.mode;
}

struct Entrant {
    CallId call = 0;
    std::filesystem::path path;
    bool belgian = false;
    bool qrp = false;                  // CATEGORY-POWER: QRP
    std::uint8_t section = kNoSection; // own UBA section, for the club ranking
    std::uint32_t first = 0;           // its QSOs: qsos[first, first + count), in file order
    std::uint32_t count = 0;
    ReplayQsos replay; // its QSOs as the plug-in is handed them, in file order
    // The places of its QSOs (0 to count - 1) in the order they were worked, by date and time as
    // the plug-in is handed them, file order where equal; empty where that is the file order.
    std::vector<std::uint32_t> workedOrder;
};

inline constexpr std::int32_t kNoEntrant = -1;

struct ReadLog;

class ContestLogs {
  public:
    explicit ContestLogs(PrefixLookup prefixOf);

    // Reads one log and adds its entrant. Throws InputError for a file that is no log. A second
    // log of a call already read is not added: the entrant who sent the first is returned.
    std::optional<std::size_t> addLog(const std::filesystem::path& path);
    // The same for a log already read (host/adjudication/log_reading.h).
    std::optional<std::size_t> add(ReadLog&& log);

    // The entrant who sent a log under a call, or kNoEntrant.
    std::int32_t entrantOf(CallId call) const {
        return call < entrantOfCall_.size() ? entrantOfCall_[call] : kNoEntrant;
    }
    // Whether a call is Belgian (its DXCC prefix is ON); looked up once per call.
    bool isBelgian(CallId call);
    const std::string& prefixOf(CallId call);

    const std::vector<Entrant>& entrants() const { return entrants_; }
    const std::vector<LoggedQso>& qsos() const { return qsos_; }
    const CallTable& calls() const { return calls_; }
    const SectionCodes& sections() const { return sections_; }
    std::string_view callText(CallId call) const { return calls_.text(call); }
    // The entrant whose log holds a QSO: its place in entrants().
    std::uint32_t ownerOf(std::size_t qso) const { return owners_[qso]; }
    const Entrant& entrantOfQso(std::size_t qso) const { return entrants_[owners_[qso]]; }

  private:
    PrefixLookup prefixOf_;
    CallTable calls_;
    SectionCodes sections_;
    std::vector<Entrant> entrants_;
    std::vector<LoggedQso> qsos_;
    std::vector<std::uint32_t> owners_; // per QSO
    std::vector<std::int32_t> entrantOfCall_;
    std::vector<std::string> prefixes_;       // per call, once looked up
    std::vector<std::uint8_t> prefixKnown_;   // per call
    std::vector<LoggedQso> reading_;          // the log being read
    std::vector<std::uint32_t> sectionVotes_; // per section code, of the log being read
};

} // namespace ubaspring::adjudication
