#include "host/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ubaspring {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::string notAFileReason(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO, not a file";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "a device, not a file";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket, not a file";
    }
    return {};
}

FileBytes readFileBytes(const std::filesystem::path& path) {
    // Opened without blocking, so that a FIFO without a writer cannot stop the run; only a
    // regular file is read.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return {std::nullopt, std::strerror(errno)};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return {std::nullopt, std::strerror(errno)};
    }
    if (std::string reason = notAFileReason(status); !reason.empty()) {
        return {std::nullopt, std::move(reason)};
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {std::nullopt, std::strerror(errno)};
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return {std::move(bytes), {}};
}

std::string specialFileReason(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return {};
    }
    return notAFileReason(status);
}

} // namespace ubaspring
