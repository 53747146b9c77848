#include "platform/regular_file.h"

#include "platform/posix/descriptor_writes.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stats::platform {
namespace {

int openFlags(FileAccess access) {
    // O_NONBLOCK lets a FIFO open at once (or fail) instead of waiting for its other end; it does
    // nothing to a regular file.
    constexpr int kCommon = O_CLOEXEC | O_NOCTTY;
    switch (access) {
    case FileAccess::Read:
        return kCommon | O_NONBLOCK | O_RDONLY;
    // The plug-in's own files are never written through a symbolic link: a link in their place,
    // wherever it points, is left as it is with its target.
    case FileAccess::Append:
        return kCommon | O_NOFOLLOW | O_NONBLOCK | O_WRONLY | O_CREAT | O_APPEND;
    case FileAccess::Truncate:
        return kCommon | O_NOFOLLOW | O_NONBLOCK | O_WRONLY | O_CREAT;
    }
    return kCommon | O_RDONLY;
}

} // namespace

SystemFile::SystemFile(const char* path, FileAccess access)
    : handle_(::open(path, openFlags(access), 0666)) {
    if (handle_ < 0) {
        error_ = errno != 0 ? errno : EIO;
        return;
    }
    checkedRegular_ = access != FileAccess::Append;
    // A file is emptied only once it is known to be a regular one that may be written.
    if (access == FileAccess::Truncate && (!isWritable() || ::ftruncate(handle_, 0) != 0)) {
        ::close(handle_);
        handle_ = -1;
        error_ = EINVAL;
    }
}

SystemFile::~SystemFile() {
    close();
}

bool SystemFile::isRegular() const {
    struct stat status {};
    return ::fstat(handle_, &status) == 0 && S_ISREG(status.st_mode);
}

// Root may write a file without write permission; such a file counts as read-only all the same,
// as it does on Windows, so that an operator can keep a file from being changed.
bool SystemFile::isWritable() const {
    struct stat status {};
    return ::fstat(handle_, &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & 0222) != 0;
}

long SystemFile::readSome(char* into, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(handle_, into, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

bool SystemFile::write(std::initializer_list<std::string_view> texts) {
    if (handle_ < 0 || error_ != 0) {
        return false;
    }
    if (!checkedRegular_) {
        // Appending: a FIFO or a device opened at once (it never waits) but gets nothing, and
        // neither does a read-only file.
        checkedRegular_ = true;
        if (!isWritable()) {
            error_ = EINVAL;
            return false;
        }
    }
    return posix::writeTexts(handle_, texts, error_);
}

int SystemFile::close() {
    if (handle_ >= 0) {
        if (::close(handle_) != 0 && error_ == 0 && errno != EINTR) {
            error_ = errno;
        }
        handle_ = -1;
    }
    return error_;
}

} // namespace stats::platform
