#include "platform/regular_file.h"

#include <cerrno>

namespace stats::platform {

bool SystemFile::readAll(std::string& bytes) {
    bytes.clear();
    if (handle_ < 0) {
        return false;
    }
    // Read through a buffer on the stack: growing the string by a large step first would clear
    // memory that a small file (the settings file holds a few hundred bytes) never fills.
    char chunk[8192];
    for (;;) {
        const long got = readSome(chunk, sizeof chunk);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

} // namespace stats::platform
