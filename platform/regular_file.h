#pragma once

#include <cstdio>

// Opening the files the plug-in writes for itself (err.txt, the settings file), so that an odd
// path never blocks the export that opens it.
namespace stats::platform {

enum class FileAccess {
    Read,     // "rb"
    Truncate, // "wb": created when missing, emptied otherwise
    Append,   // "ab": created when missing
};

// Opens a regular file in binary mode, or creates one. A folder, a FIFO or a device is never
// opened and the call never waits for another process (a FIFO without a reader would block it):
// such a path gives nullptr, as a file that cannot be opened does.
std::FILE* openRegularFile(const char* path, FileAccess access);

} // namespace stats::platform
