// Private-profile files on POSIX systems, with the semantics of the Windows functions. A write
// replaces the file atomically (a temporary file in the same folder, then rename), so a process
// killed at any moment leaves either the old or the new settings. Two processes that share the
// file (two logging sessions, or the command-line host beside one) take turns: each write holds
// a lock on the file's folder from reading the file to replacing it, so neither loses the keys
// the other stored meanwhile. Reads take no lock, since the rename makes every new file appear
// whole.
#include "platform/profile.h"

#include "platform/ini_text.h"
#include "platform/posix/descriptor_writes.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace stats::platform {
namespace {

using namespace std::chrono_literals;

// How long a write waits for another process's write to end. A process that holds the lock
// longer is stuck: the write then goes ahead without the lock rather than freeze the host.
constexpr auto kLockWait = 2s;
constexpr int kMaxLinkHops = 40; // as the system's own limit for a path

std::string nativePath(std::string_view path) {
    std::string native(path);
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    return native;
}

std::optional<std::string> readFile(const std::string& path) {
    SystemFile file(path.c_str(), FileAccess::Read);
    std::string content;
    if (!file.isOpen() || !file.isRegular() || !file.readAll(content)) {
        return std::nullopt;
    }
    return content;
}

// Whether the file already holds key=value as a write would put it, found with one open, read
// and close into buffer and nothing else. A read that fills less than the buffer is taken as the
// whole file, as it is for a regular file; a FIFO or a device reads as empty, fails to read (no
// call waits) or, filling the buffer, is found to be no regular file, and then the full write
// below finds it is no file to replace.
bool alreadyStored(std::string_view section, std::string_view key, std::string_view value,
                   std::string_view path, ProfileBuffer& cache) {
    char native[256];
    if (path.size() >= sizeof native) {
        return false;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        native[i] = path[i] == '\\' ? '/' : path[i];
    }
    native[path.size()] = '\0';
    const int fd = ::open(native, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    std::string& buffer = cache.bytes;
    if (buffer.size() < 4096) {
        buffer.resize(4096);
    }
    std::size_t length = 0;
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failed = true;
            break;
        }
        length += static_cast<std::size_t>(got);
        if (length < buffer.size()) {
            break;
        }
        // A file larger than the buffer: only a regular file is read on, since a device such as
        // the zero device never ends.
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            failed = true;
            break;
        }
        buffer.resize(2 * buffer.size());
    }
    ::close(fd);
    const std::string_view content(buffer.data(), length);
    if (failed) {
        return false;
    }
    if (content == cache.held && section == cache.heldSection && key == cache.heldKey &&
        value == cache.heldValue) {
        return true;
    }
    if (!ini::holds(content, section, key, value)) {
        return false;
    }
    cache.held.assign(content);
    cache.heldSection.assign(section);
    cache.heldKey.assign(key);
    cache.heldValue.assign(value);
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The file a write replaces: a symbolic link is followed to the file it names (which need not
// exist yet), so that the link stays a link. Nothing for a loop of links.
std::optional<std::string> linkTarget(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return std::nullopt; // gone meanwhile, or a target no path can name
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : folderOf(path) + "/" + target;
    }
    return std::nullopt;
}

// An exclusive advisory lock on a folder, held for one write of a file in it. The folder rather
// than the file carries the lock, because every write puts a new file in the old one's place;
// and a lock file would be one more file in the folder. When the lock cannot be had (another
// process holds it past the wait, or the file system has no such locks) the write goes ahead
// without it, as it would without locking. A process that kept the lock past one whole wait is
// stuck or stopped: the writes after that try the lock once and do not wait for it again.
class FolderLock {
  public:
    FolderLock(const std::string& folder, bool& waitedInVain)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + (waitedInVain ? 0s : kLockWait);
        auto pause = 100us;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            const bool timedOut = std::chrono::steady_clock::now() >= deadline;
            if ((error != EWOULDBLOCK && error != EINTR) || timedOut) {
                waitedInVain = waitedInVain || (error == EWOULDBLOCK && timedOut);
                ::close(fd_);
                fd_ = -1;
                return;
            }
            // Short pauses: the other writer holds the lock for a millisecond or so at a time.
            std::this_thread::sleep_for(pause);
            pause = std::min<std::chrono::microseconds>(pause * 2, 1ms);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (fd_ >= 0) {
            ::close(fd_); // releases the lock
        }
    }

  private:
    int fd_;
};

// The file's bytes once key=value is stored, or nothing when the file may not be replaced: it is
// not a regular file, it is read-only, or it could not be read. Also tells whether it exists.
struct Update {
    bool exists = false;
    mode_t mode = 0644;
    std::string before;
    std::string after;
};

std::optional<Update> updateOf(const std::string& target, std::string_view section,
                               std::string_view key, std::string_view value) {
    Update update;
    struct stat status {};
    update.exists = ::stat(target.c_str(), &status) == 0;
    if (update.exists) {
        // A file without write permission counts as read-only, for root too, as on Windows.
        if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
            return std::nullopt;
        }
        update.mode = status.st_mode & 07777;
        std::optional<std::string> existing = readFile(target);
        if (!existing) {
            return std::nullopt; // never replace a file whose content could not be read
        }
        update.before = std::move(*existing);
    }
    update.after = ini::store(update.before, section, key, value);
    return update;
}

// Already stored in the written form: a new file would hold the same bytes.
bool unchanged(const Update& update) {
    return update.exists && update.after == update.before;
}

bool replaceFile(const std::string& target, const Update& update) {
    std::string temporary = folderOf(target) + "/.settings-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int error = 0;
    bool stored = ::fchmod(fd, update.mode) == 0 && posix::writeTexts(fd, {update.after}, error);
    stored = (::close(fd) == 0) && stored;
    stored = stored && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!stored) {
        ::unlink(temporary.c_str());
    }
    return stored;
}

} // namespace

std::string readProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::string_view path) {
    const std::optional<std::string> content = readFile(nativePath(path));
    if (!content) {
        return std::string(fallback);
    }
    return ini::find(*content, section, key).value_or(std::string(fallback));
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view path) {
    ProfileBuffer buffer;
    return writeProfileString(section, key, value, path, buffer);
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view path, ProfileBuffer& buffer) {
    // Intake stores the mode of every QSO, and it rarely changes: a value already stored needs
    // neither the lock nor a new file. Skipping it is as if the write came just before whatever
    // another process writes next.
    if (alreadyStored(section, key, value, path, buffer)) {
        return true;
    }
    const std::optional<std::string> target = linkTarget(nativePath(path));
    if (!target) {
        return false;
    }
    const FolderLock lock(folderOf(*target), buffer.lockWaitedInVain);
    const std::optional<Update> update = updateOf(*target, section, key, value);
    if (!update) {
        return false;
    }
    return unchanged(*update) || replaceFile(*target, *update);
}

} // namespace stats::platform
