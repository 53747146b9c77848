#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Files that are written whole or not at all (the Cabrillo file, the contest report): the bytes go
// to a temporary file in the same folder, which then takes the file's name in one step. A process
// killed or a disk that fills up meanwhile leaves the previous file as it was.
namespace stats::platform {

// A file written piece by piece and replacing the file at path whole once it is complete. Nothing
// is written through or in place of what is not a regular file, nor over a file without write
// permission; temporary files of this name that killed processes left behind are removed first.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(std::string path);
    // A file not committed is dropped: the previous one stays as it was.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends the texts; false once anything failed (nothing more is written then).
    bool write(std::initializer_list<std::string_view> texts);

    // Gives the complete file its name: an empty text when it now stands there, else why not, as
    // the system says it.
    std::string commit();

  private:
    std::string path_;
    std::string temporary_;
    std::string refused_; // why the file may not be written at all
    int handle_ = -1;
    int error_ = 0;
    bool keepMode_ = false;
    unsigned mode_ = 0;
};

// Writes the texts one after the other as the file at path, replacing it whole. Returns an empty
// text when the file was written, else why not, as the system says it. Nothing is written through
// or in place of what is not a regular file (a folder, a FIFO, a device, a symbolic link), nor
// over a file without write permission (for an administrator too, as on Windows). Temporary files
// of this name that a process left behind when it was killed are removed first.
std::string writeWholeFile(const std::string& path, std::initializer_list<std::string_view> texts);

// The temporary file that writeWholeFile uses for path while the process with this id writes it.
std::string wholeFileTemporary(const std::string& path, long processId);

// The name of that temporary file in the folder, for the file named name: ".NAME.ID.tmp".
std::string temporaryName(std::string_view name, long processId);

// The id of the process that wrote the folder entry as the temporary file of the file named name,
// or 0 when the entry is no such file.
long writerOfTemporary(std::string_view entry, std::string_view name);

// Whether the process of that id has ended, so that what it left behind may go.
bool processHasEnded(long processId);

} // namespace stats::platform
