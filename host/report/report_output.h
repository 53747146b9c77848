#pragma once

// Where the report page goes and how it gets there.

#include "host/command_line.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ubaspring::report {

// A file the run reads or writes besides the report, which the report must never replace.
struct RunFile {
    std::filesystem::path path;
    std::string what; // "the Cabrillo file ./DL2HBX.cbr"
};

// The page asked for: --report or --out, else for the report command the log's file name with
// ".html" in the contest folder (--dir), where the run's other outputs go. Absolute, so that it
// stays put when the contest folder is entered, and a symbolic link followed to the file it names.
// Throws InputError for a place where no page can go: no name, a missing folder (other than the
// contest folder, which the run creates), a FIFO or device, the log or another of the run's own
// files.
std::optional<std::string> reportPathFor(const Options& options,
                                         const std::vector<RunFile>& runFiles);

// The page as the operator finds it from where ubaspring was started.
std::string shownReportPath(const Options& options, const std::string& path);

// Writes the page whole, replacing an older one only once the new one is complete; throws
// std::runtime_error naming the path and the reason when it cannot.
void writeReportFile(const std::string& path, const std::string& html);

} // namespace ubaspring::report
