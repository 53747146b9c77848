#pragma once

// The logs of a folder read by several threads at once and handed on in the order of the folder's
// file names, so that the contest is the same whatever thread read what. Reading is the one step
// of a log that needs no other log; numbering its calls and sections waits for its turn.

#include "host/adjudication/contest_logs.h"
#include "host/adjudication/entrant_log.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ubaspring::adjudication {

// One log as read, before its calls and sections are numbered.
struct ReadLog {
    struct Qso {
        LoggedQso record; // all but the call and the sections
        std::string call;
        std::string sentSection;
        std::string receivedSection;
    };

    std::filesystem::path path;
    EntrantHeader header;
    std::string error; // why it is no log; empty for a log
    std::vector<Qso> qsos;
    ReplayQsos replay; // the same QSOs as the plug-in is handed them
    // The places of the QSOs in the order they were worked, where the file is not in that order.
    std::vector<std::uint32_t> workedOrder;
};

// Reads one log; what makes it no log goes into error.
ReadLog readLog(const std::filesystem::path& path);

// Reads every file with threads at once (at least one) and calls take with each, in the order of
// files, on the calling thread. At most a few dozen logs are held that take has not had.
void readLogsInOrder(const std::vector<std::filesystem::path>& files, unsigned threads,
                     const std::function<void(ReadLog&&)>& take);

} // namespace ubaspring::adjudication
