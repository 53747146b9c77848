#include "platform/regular_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

// Writes every byte of the pieces, going on after a partial write; the system's error number in
// error when a write fails.
bool writeAll(int handle, iovec* next, std::size_t count, int& error) {
    while (count > 0) {
        const ssize_t written = ::writev(handle, next, static_cast<int>(count));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        // Skip what was written, which may end inside a piece.
        auto left = static_cast<std::size_t>(written);
        while (count > 0 && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return true;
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
    // Gathered into one system call, in groups of as many pieces as one call takes here.
    std::array<iovec, 8> pieces{};
    std::size_t count = 0;
    for (const std::string_view text : texts) {
        if (text.empty()) {
            continue;
        }
        pieces[count++] = {const_cast<char*>(text.data()), text.size()};
        if (count == pieces.size() && !writeAll(handle_, pieces.data(), count, error_)) {
            return false;
        }
        count = count == pieces.size() ? 0 : count;
    }
    return writeAll(handle_, pieces.data(), count, error_);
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
