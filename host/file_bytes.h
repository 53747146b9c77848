#pragma once

// Whole files as bytes: the readers work on memory, so all file access of the host is here.

#include <filesystem>
#include <optional>
#include <string>

struct stat;

namespace ubaspring {

struct FileBytes {
    std::optional<std::string> bytes; // none when the file could not be read
    std::string error;                // why not, as the system says it
};

// Reads a regular file. A FIFO, a device or a socket is refused without waiting on it.
FileBytes readFileBytes(const std::filesystem::path& path);

// Why a path that exists is no place for a file the plug-in opens ("a FIFO, not a file"), or
// empty for a regular file, a folder or nothing at all.
std::string specialFileReason(const std::filesystem::path& path);

// The same for a status already taken: empty for a regular file.
std::string notAFileReason(const struct stat& status);

} // namespace ubaspring
