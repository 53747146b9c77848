#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Files that are written whole or not at all (the Cabrillo file, the contest report): the bytes go
// to a temporary file in the same folder, which then takes the file's name in one step. A process
// killed or a disk that fills up meanwhile leaves the previous file as it was.
namespace stats::platform {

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

} // namespace stats::platform
