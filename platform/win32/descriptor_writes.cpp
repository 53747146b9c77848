/*
 * Writes texts to a C runtime file handle, looping because _write may take fewer bytes than asked.
 */
#include "platform/win32/descriptor_writes.h"

#include <cerrno>
#include <io.h>

namespace stats::platform::win32 {

bool writeTexts(int handle, std::initializer_list<std::string_view> texts, int& error) {
    for (std::string_view text : texts) {
        while (!text.empty()) {
            const unsigned chunk =
                text.size() > 0x40000000 ? 0x40000000U : static_cast<unsigned>(text.size());
            const int written = ::_write(handle, text.data(), chunk);
            if (written <= 0) {
                // A write that takes nothing, or fails without errno, counts as a full disk.
                error = written < 0 && errno != 0 ? errno : ENOSPC;
                return false;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

} // namespace stats::platform::win32
