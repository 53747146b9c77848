// On Windows a path in an ordinary folder names no FIFO or device, and opening never waits.
#include "platform/regular_file.h"

namespace stats::platform {

std::FILE* openRegularFile(const char* path, FileAccess access) {
    switch (access) {
    case FileAccess::Read:
        return std::fopen(path, "rb");
    case FileAccess::Truncate:
        return std::fopen(path, "wb");
    case FileAccess::Append:
        return std::fopen(path, "ab");
    }
    return nullptr;
}

} // namespace stats::platform
