// Whole files on Windows: a temporary file beside the target, moved over it with
// MoveFileExA(MOVEFILE_REPLACE_EXISTING), which replaces the name in one step on one volume. A
// read-only file is not replaced (the move fails with access denied), as it is not elsewhere.
#include "platform/whole_file.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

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

bool processIsGone(long id) {
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) {
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    }
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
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
        if (id > 0 && id != self && processIsGone(id)) {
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

std::string writeWholeFile(const std::string& path, std::initializer_list<std::string_view> texts) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::strerror(EISDIR);
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return std::strerror(EACCES);
        }
    }
    removeLeftovers(split(path));

    const std::string temporary =
        wholeFileTemporary(path, static_cast<long>(::GetCurrentProcessId()));
    constexpr int kFlags = _O_BINARY | _O_NOINHERIT | _O_WRONLY | _O_CREAT | _O_EXCL;
    int handle = ::_open(temporary.c_str(), kFlags, _S_IREAD | _S_IWRITE);
    if (handle < 0 && errno == EEXIST) {
        ::DeleteFileA(temporary.c_str()); // left by an earlier process of the same id
        handle = ::_open(temporary.c_str(), kFlags, _S_IREAD | _S_IWRITE);
    }
    if (handle < 0) {
        return std::strerror(errno);
    }
    int error = 0;
    for (std::string_view text : texts) {
        while (error == 0 && !text.empty()) {
            const unsigned chunk =
                text.size() > 0x40000000 ? 0x40000000U : static_cast<unsigned>(text.size());
            const int written = ::_write(handle, text.data(), chunk);
            if (written <= 0) {
                error = written < 0 && errno != 0 ? errno : ENOSPC;
            } else {
                text.remove_prefix(static_cast<std::size_t>(written));
            }
        }
    }
    if (::_close(handle) != 0 && error == 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (error == 0 &&
        ::MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) == FALSE) {
        error = errorNumberOf(::GetLastError());
    }
    if (error != 0) {
        ::DeleteFileA(temporary.c_str());
        return std::strerror(error);
    }
    return {};
}

} // namespace stats::platform
