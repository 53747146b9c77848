#pragma once

// Whole files as bytes: the readers work on memory, so all file access of the host is here.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct stat;

namespace ubaspring {

struct FileBytes {
    std::optional<std::string> bytes; // none when the file could not be read
    std::string error;                // why not, as the system says it
};

// Reads a regular file. A FIFO, a device or a socket is refused without waiting on it.
FileBytes readFileBytes(const std::filesystem::path& path);

// A regular file mapped into memory, for readers that go through it from its start to its end:
// the kernel reads the pages in as they are touched, and the pages behind the reader are given
// back, so that a log of any size costs little memory. A file that becomes shorter while it is
// mapped does not stop the process: the missing part reads as zero bytes and cutShort() says so.
class MappedFile {
  public:
    // A FIFO, a device or a socket is refused without waiting on it; error() says why.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The file's bytes, a run of NUL bytes at its start read as one NUL byte.
    std::string_view bytes() const { return {data_ + start_, size_ - start_}; }

    // The reader is done with every byte of bytes() before offset: the whole pages there leave the
    // process's memory (the kernel's page cache keeps them, so a later pass reads them again
    // cheaply). An offset before the last one starts a new pass.
    void releaseBefore(std::size_t offset);

    // True when the file became shorter than its mapping while it was read.
    bool cutShort() const;

  private:
    // How many NUL bytes the file starts with.
    std::size_t leadingZeros(int fd);

    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mappedSize_ = 0; // whole pages
    std::size_t released_ = 0;
    std::size_t start_ = 0; // where bytes() starts: the last of the NUL bytes the file starts with
    int guardSlot_ = -1;
    std::string error_;
};

// Why a path that exists is no place for a file the plug-in opens ("a FIFO, not a file"), or
// empty for a regular file, a folder or nothing at all.
std::string specialFileReason(const std::filesystem::path& path);

// The same for a status already taken: empty for a regular file.
std::string notAFileReason(const struct stat& status);

} // namespace ubaspring
