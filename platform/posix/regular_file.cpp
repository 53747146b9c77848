#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stats::platform {

std::FILE* openRegularFile(const char* path, FileAccess access) {
    // O_NONBLOCK lets a FIFO open at once (or fail) instead of waiting for its other end; a
    // regular file is emptied only once it is known to be one.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    const char* mode = "rb";
    switch (access) {
    case FileAccess::Read:
        flags |= O_RDONLY;
        break;
    case FileAccess::Truncate:
        flags |= O_WRONLY | O_CREAT;
        mode = "wb";
        break;
    case FileAccess::Append:
        flags |= O_WRONLY | O_CREAT | O_APPEND;
        mode = "ab";
        break;
    }
    const int fd = ::open(path, flags, 0666);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    bool usable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (!usable) {
        errno = EINVAL;
    }
    usable = usable && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    usable = usable && (access != FileAccess::Truncate || ::ftruncate(fd, 0) == 0);
    std::FILE* file = usable ? ::fdopen(fd, mode) : nullptr;
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

} // namespace stats::platform
