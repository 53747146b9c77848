// Whole files on POSIX systems: a temporary file beside the target, renamed over it. The rename
// replaces the name in one step, so a reader sees either the old file or the new one, never a
// part; a kill or a full disk before the rename leaves the old file untouched.
#include "platform/whole_file.h"

#include "platform/posix/descriptor_writes.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace stats::platform {
namespace {

struct FolderAndName {
    std::string folder; // "." for a bare name
    std::string name;
};

FolderAndName split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A process killed while it wrote the file left its temporary file behind. Only those of
// processes that are gone are removed: another process may be writing the same file right now.
void removeLeftovers(const FolderAndName& place) {
    struct Closer {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    const std::unique_ptr<DIR, Closer> folder(::opendir(place.folder.c_str()));
    if (!folder) {
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(folder.get())) {
        const long id = writerOfTemporary(entry->d_name, place.name);
        if (id > 0 && id != self && processHasEnded(id)) {
            ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
        }
    }
}

// Why the file at path may not be replaced, or empty when it may (or does not exist). Its mode
// goes to the new file.
std::string whyNotReplaceable(const std::string& path, bool& exists, mode_t& mode) {
    struct stat status {};
    exists = ::lstat(path.c_str(), &status) == 0;
    if (!exists) {
        return errno == ENOENT ? std::string() : std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISLNK(status.st_mode)) {
        return "a symbolic link, not a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    // A file without write permission counts as read-only, for root too, as on Windows.
    if ((status.st_mode & 0222) == 0) {
        return std::strerror(EACCES);
    }
    mode = status.st_mode & 07777;
    return {};
}

} // namespace

std::string wholeFileTemporary(const std::string& path, long processId) {
    const FolderAndName place = split(path);
    const std::string name = temporaryName(place.name, processId);
    return path.find('/') == std::string::npos ? name : place.folder + "/" + name;
}

bool processHasEnded(long processId) {
    return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

WholeFileWriter::WholeFileWriter(std::string path) : path_(std::move(path)) {
    bool existed = false;
    mode_t mode = 0;
    refused_ = whyNotReplaceable(path_, existed, mode);
    if (!refused_.empty()) {
        return;
    }
    keepMode_ = existed;
    mode_ = mode;
    removeLeftovers(split(path_));
    temporary_ = wholeFileTemporary(path_, static_cast<long>(::getpid()));
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    handle_ = ::open(temporary_.c_str(), kFlags, 0666);
    if (handle_ < 0 && errno == EEXIST) {
        // Left by an earlier process of the same id, which is gone: this process is the one now.
        ::unlink(temporary_.c_str());
        handle_ = ::open(temporary_.c_str(), kFlags, 0666);
    }
    if (handle_ < 0) {
        error_ = errno;
        temporary_.clear();
    }
}

WholeFileWriter::~WholeFileWriter() {
    if (handle_ >= 0) {
        ::close(handle_);
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

bool WholeFileWriter::write(std::initializer_list<std::string_view> texts) {
    return handle_ >= 0 && error_ == 0 && posix::writeTexts(handle_, texts, error_);
}

std::string WholeFileWriter::commit() {
    if (!refused_.empty()) {
        return refused_;
    }
    if (handle_ >= 0) {
        if (error_ == 0 && keepMode_ && ::fchmod(handle_, static_cast<mode_t>(mode_)) != 0) {
            error_ = errno;
        }
        if (::close(handle_) != 0 && error_ == 0) {
            error_ = errno;
        }
        handle_ = -1;
        if (error_ == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
            error_ = errno;
        }
        if (error_ == 0) {
            temporary_.clear(); // it is the file now
        }
    }
    return error_ == 0 ? std::string() : std::strerror(error_);
}

} // namespace stats::platform
