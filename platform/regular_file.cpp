#include "platform/regular_file.h"

#include <cerrno>

namespace stats::platform {

bool SystemFile::readAll(std::string& bytes) {
    bytes.clear();
    if (handle_ < 0) {
        return false;
    }
    constexpr std::size_t kStep = 65536;
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + kStep);
        const long got = readSome(bytes.data() + start, kStep);
        bytes.resize(start + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            error_ = errno != 0 ? errno : EIO;
            return false;
        }
    }
}

} // namespace stats::platform
