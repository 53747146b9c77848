// On Windows a path in an ordinary folder names no FIFO or device, and opening never waits: the
// C runtime's own file functions, which set errno as its stream functions do.
#include "platform/regular_file.h"

#include "platform/win32/descriptor_writes.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace stats::platform {
namespace {

int openFlags(FileAccess access) {
    constexpr int kCommon = _O_BINARY | _O_NOINHERIT;
    switch (access) {
    case FileAccess::Read:
        return kCommon | _O_RDONLY;
    case FileAccess::Append:
        return kCommon | _O_WRONLY | _O_CREAT | _O_APPEND;
    case FileAccess::Truncate:
        return kCommon | _O_WRONLY | _O_CREAT | _O_TRUNC;
    }
    return kCommon | _O_RDONLY;
}

} // namespace

SystemFile::SystemFile(const char* path, FileAccess access)
    : handle_(::_open(path, openFlags(access), _S_IREAD | _S_IWRITE)) {
    if (handle_ < 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    checkedRegular_ = true;
}

SystemFile::~SystemFile() {
    close();
}

bool SystemFile::isRegular() const {
    struct _stat64 status {};
    return ::_fstat64(handle_, &status) == 0 && (status.st_mode & _S_IFREG) != 0;
}

long SystemFile::readSome(char* into, std::size_t size) {
    return ::_read(handle_, into, static_cast<unsigned>(size < 0x40000000 ? size : 0x40000000));
}

bool SystemFile::write(std::initializer_list<std::string_view> texts) {
    if (handle_ < 0 || error_ != 0) {
        return false;
    }
    return win32::writeTexts(handle_, texts, error_);
}

int SystemFile::close() {
    if (handle_ >= 0) {
        if (::_close(handle_) != 0 && error_ == 0) {
            error_ = errno;
        }
        handle_ = -1;
    }
    return error_;
}

} // namespace stats::platform
