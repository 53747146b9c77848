#pragma once

// Where the report page goes and how it gets there.

#include "host/command_line.h"

#include <optional>
#include <string>

namespace ubaspring::report {

// The page asked for: --report or --out, else for the report command the log's file name with
// ".html" in the contest folder (--dir), where the run's other outputs go. Absolute, so that it
// stays put when the contest folder is entered. Throws InputError for a place where no page can
// go: a missing folder (other than the contest folder, which the run creates), a FIFO or
// device, the log itself.
std::optional<std::string> reportPathFor(const Options& options);

// The page as the operator finds it from where ubaspring was started.
std::string shownReportPath(const Options& options, const std::string& path);

// Writes the page; throws std::runtime_error naming the path and the reason when it cannot.
void writeReportFile(const std::string& path, const std::string& html);

} // namespace ubaspring::report
