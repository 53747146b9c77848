#include "host/file_bytes.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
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

// Opened without blocking, so that a FIFO without a writer cannot stop the run; only a regular
// file passes. Returns the reason for anything else.
std::string openRegularFile(const std::filesystem::path& path, int& fd, struct stat& status) {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    if (::fstat(fd, &status) != 0) {
        return std::strerror(errno);
    }
    return notAFileReason(status);
}

// A file that shrinks under its mapping raises SIGBUS where the reader touches a page past its
// new end. The handler puts zero pages in place of the rest of that mapping and notes it, so that
// the reader sees zero bytes, finishes, and is told. A signal handler has no context to be given,
// so the mappings it may patch live here; a mapping finds no free slot only when more than
// kGuardSlots are open at once, and is then read without the guard.
struct GuardSlot {
    std::atomic<bool> taken{false};
    std::atomic<std::uintptr_t> begin{0}; // 0 while the slot is being filled or emptied
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> cut{false};
};

constexpr int kGuardSlots = 4;
GuardSlot guardSlots[kGuardSlots];
std::atomic<std::uintptr_t> guardPageSize{0};
struct sigaction previousBusAction {};
std::atomic<bool> guardInstalled{false};

void onBusError(int signal, siginfo_t* info, void* /*context*/) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t pageSize = guardPageSize.load();
    for (GuardSlot& slot : guardSlots) {
        const std::uintptr_t begin = slot.begin.load();
        const std::uintptr_t end = slot.end.load();
        if (begin == 0 || address < begin || address >= end) {
            continue;
        }
        const std::uintptr_t page = address & ~(pageSize - 1);
        if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            slot.cut.store(true);
            return;
        }
    }
    // Not a mapping of ours: the previous disposition takes the fault when the access runs
    // again on return, or the signal again when it was sent rather than caused by an access.
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
    if (info->si_code <= 0) {
        ::raise(signal);
    }
}

void installGuard() {
    if (guardInstalled.exchange(true)) {
        return;
    }
    guardPageSize.store(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)));
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousBusAction);
}

int claimGuard(const char* data, std::size_t length) {
    installGuard();
    for (int i = 0; i < kGuardSlots; ++i) {
        GuardSlot& slot = guardSlots[i];
        if (!slot.taken.exchange(true)) {
            slot.cut.store(false);
            slot.end.store(reinterpret_cast<std::uintptr_t>(data) + length);
            slot.begin.store(reinterpret_cast<std::uintptr_t>(data));
            return i;
        }
    }
    return -1;
}

void freeGuard(int index) {
    if (index >= 0) {
        guardSlots[index].begin.store(0);
        guardSlots[index].taken.store(false);
    }
}

// Pages are given back in steps of this size, so that a pass over a large file makes few calls.
constexpr std::size_t kReleaseStep = std::size_t{1} << 20;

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
    int fd = -1;
    struct stat status {};
    std::string reason = openRegularFile(path, fd, status);
    const Descriptor file(fd);
    if (!reason.empty()) {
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

MappedFile::MappedFile(const std::filesystem::path& path) {
    int fd = -1;
    struct stat status {};
    error_ = openRegularFile(path, fd, status);
    const Descriptor file(fd);
    if (!error_.empty() || status.st_size == 0) {
        return;
    }
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    size_ = static_cast<std::size_t>(status.st_size);
    mappedSize_ = (size_ + pageSize - 1) / pageSize * pageSize;
    void* data = ::mmap(nullptr, mappedSize_, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (data == MAP_FAILED) {
        error_ = std::strerror(errno);
        size_ = mappedSize_ = 0;
        return;
    }
    data_ = static_cast<const char*>(data);
    ::madvise(data, mappedSize_, MADV_SEQUENTIAL);
    guardSlot_ = claimGuard(data_, mappedSize_);
    // A run of NUL bytes at the start (the hole of a sparse file, a file system's zero fill) holds
    // no line break and no tag: the readers find the same lines and records in one NUL byte, and
    // the run is found without holding its pages.
    const std::size_t zeros = leadingZeros(file.get());
    start_ = zeros > 0 ? zeros - 1 : 0;
}

std::size_t MappedFile::leadingZeros(int fd) {
    // The holes of a sparse file are skipped without reading them; the data after the first
    // one is read in steps whose pages are given back at once.
    const off_t data = ::lseek(fd, 0, SEEK_DATA);
    std::size_t at = data < 0 ? size_ : std::min(static_cast<std::size_t>(data), size_);
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    while (at < size_) {
        const std::size_t end = std::min(at + kReleaseStep, size_);
        const char* found = std::find_if(data_ + at, data_ + end, [](char c) { return c != '\0'; });
        const std::size_t pageStart = at / pageSize * pageSize;
        ::madvise(const_cast<char*>(data_) + pageStart, end / pageSize * pageSize - pageStart,
                  MADV_DONTNEED);
        if (found != data_ + end) {
            return static_cast<std::size_t>(found - data_);
        }
        at = end;
    }
    return size_;
}

MappedFile::~MappedFile() {
    freeGuard(guardSlot_);
    if (data_ != nullptr) {
        ::munmap(const_cast<char*>(data_), mappedSize_);
    }
}

void MappedFile::releaseBefore(std::size_t offset) {
    offset += start_;
    if (offset < released_) {
        released_ = 0; // a new pass from the start reads the pages in again
    }
    if (std::min(offset, size_) < released_ + kReleaseStep) {
        return; // most calls: not a step further yet
    }
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t end = std::min(offset, size_) / pageSize * pageSize;
    if (end < released_ + kReleaseStep) {
        return;
    }
    ::madvise(const_cast<char*>(data_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

bool MappedFile::cutShort() const {
    return guardSlot_ >= 0 && guardSlots[guardSlot_].cut.load();
}

std::string specialFileReason(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return {};
    }
    return notAFileReason(status);
}

} // namespace ubaspring
