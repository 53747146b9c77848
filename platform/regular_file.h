#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// The files the plug-in reads and writes for itself (err.txt, the settings file, the Cabrillo
// file), opened, read, written and closed with plain system calls for the length of one export
// call, so that an odd path never blocks the export that opens it.
namespace stats::platform {

enum class FileAccess {
    Read,     // an existing file, from its start
    Append,   // writes go to the end; created when missing
    Truncate, // emptied, or created when missing; only a regular file is emptied
};

// An open file, closed when the object goes. Opening never waits for another process (a FIFO
// without a reader would block it); such a path, like a folder, a device, a symbolic link or a
// file without write permission, is never written: bytes for it are dropped as for a file that
// could not be opened.
class SystemFile {
  public:
    SystemFile(const char* path, FileAccess access);
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    bool isOpen() const { return handle_ >= 0; }

    // A regular file: not a folder, a FIFO or a device.
    bool isRegular() const;

    // The bytes from the current place to the end, replacing those of bytes; false when a read
    // failed.
    bool readAll(std::string& bytes);

    // Writes the texts one after the other, with as few system calls as the system allows (one,
    // where it takes them whole). False once a write failed: nothing more is written then.
    bool write(std::initializer_list<std::string_view> texts);
    bool write(std::string_view text) { return write({text}); }

    // Closes the file: 0 when it was opened and every byte written reached it, else the
    // system's error number.
    int close();

  private:
    // A regular file with write permission (POSIX only; Windows refuses to open a read-only
    // file for writing).
    bool isWritable() const;

    // One read of at most size bytes: how many were read, 0 at the end, -1 when it failed.
    long readSome(char* into, std::size_t size);

    int handle_;
    int error_ = 0;
    bool checkedRegular_ = false; // Append: checked at the first write
};

} // namespace stats::platform
