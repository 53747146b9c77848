// Whole files on Windows: a temporary file beside the target, moved over it with
// MoveFileExA(MOVEFILE_REPLACE_EXISTING), which replaces the name in one step on one volume. A
// read-only file is not replaced (the move fails with access denied), as it is not elsewhere.
#include "platform/whole_file.h"

#include "platform/win32/descriptor_writes.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <utility>

namespace stats::platform {
namespace {

struct FolderAndName {
    std::string folder; // with its closing separator, or empty for a bare name
    std::string name;
};

FolderAndName split(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/:");
    if (separator == std::string::npos) {
        return {"", path};
    }
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

// Temporary files left by processes that were killed while they wrote; another process may be
// writing the same file right now, so only those of processes that are gone are removed.
void removeLeftovers(const FolderAndName& place) {
    const std::string pattern = place.folder + "." + place.name + ".*.tmp";
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    const long self = static_cast<long>(::GetCurrentProcessId());
    do {
        const long id = writerOfTemporary(found.cFileName, place.name);
        if (id > 0 && id != self && processHasEnded(id)) {
            ::DeleteFileA((place.folder + found.cFileName).c_str());
        }
    } while (::FindNextFileA(search, &found) != FALSE);
    ::FindClose(search);
}

int errorNumberOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}

} // namespace

std::string wholeFileTemporary(const std::string& path, long processId) {
    const FolderAndName place = split(path);
    return place.folder + temporaryName(place.name, processId);
}

bool processHasEnded(long id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
}

WholeFileWriter::WholeFileWriter(std::string path) : path_(std::move(path)) {
    const DWORD attributes = ::GetFileAttributesA(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            refused_ = std::strerror(EISDIR);
            return;
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            refused_ = std::strerror(EACCES);
            return;
        }
    }
    removeLeftovers(split(path_));
    temporary_ = wholeFileTemporary(path_, static_cast<long>(::GetCurrentProcessId()));
    constexpr int kFlags = _O_BINARY | _O_NOINHERIT | _O_WRONLY | _O_CREAT | _O_EXCL;
    handle_ = ::_open(temporary_.c_str(), kFlags, _S_IREAD | _S_IWRITE);
    if (handle_ < 0 && errno == EEXIST) {
        ::DeleteFileA(temporary_.c_str()); // left by an earlier process of the same id
        handle_ = ::_open(temporary_.c_str(), kFlags, _S_IREAD | _S_IWRITE);
    }
    if (handle_ < 0) {
        error_ = errno != 0 ? errno : EIO;
        temporary_.clear();
    }
}

WholeFileWriter::~WholeFileWriter() {
    if (handle_ >= 0) {
        ::_close(handle_);
    }
    if (!temporary_.empty()) {
        ::DeleteFileA(temporary_.c_str());
    }
}

bool WholeFileWriter::write(std::initializer_list<std::string_view> texts) {
    if (handle_ < 0 || error_ != 0) {
        return false;
    }
    return win32::writeTexts(handle_, texts, error_);
}

std::string WholeFileWriter::commit() {
    if (!refused_.empty()) {
        return refused_;
    }
    if (handle_ >= 0) {
        if (::_close(handle_) != 0 && error_ == 0) {
            error_ = errno != 0 ? errno : EIO;
        }
        handle_ = -1;
        if (error_ == 0 &&
            ::MoveFileExA(temporary_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING) == FALSE) {
            error_ = errorNumberOf(::GetLastError());
        }
        if (error_ == 0) {
            temporary_.clear(); // it is the file now
        }
    }
    return error_ == 0 ? std::string() : std::strerror(error_);
}

} // namespace stats::platform
