#pragma once

#include <string>
#include <string_view>

// Private-profile (INI file) access: the one place where settings touch the operating system.
// Each backend (posix/, win32/) implements both functions; paths use "\" between folders, as the
// host's platform does, and are relative to the current directory.
namespace stats::platform {

// The stored value, whole, or fallback when the file, the section or the key is missing.
std::string readProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::string_view path);

// Stores the value, creating the file, section and key as needed; line breaks in the value are
// stored as blanks, so a value can never start another key or section. False when it was not stored
// (the folder is missing, the file is read-only, the disk is full, ...).
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view path);

// What the writes to one file reuse from one call to the next: a write that finds the value
// already stored (the common case, such as the mode of every QSO) then allocates nothing, and
// when the file holds the bytes it last found holding that value, compares them instead of
// reading them again as INI text.
struct ProfileBuffer {
    std::string bytes; // the file as the last write read it
    std::string held;  // the bytes last found holding heldSection, heldKey = heldValue
    std::string heldSection;
    std::string heldKey;
    std::string heldValue;
    // A write waited the whole time for another process's lock on the file's folder: the writes
    // after it take the lock only when it is free at once, so that a stuck or stopped process
    // delays one write and not every one.
    bool lockWaitedInVain = false;
};

// The same with a buffer of the file. A value already stored counts as stored.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view path, ProfileBuffer& buffer);

} // namespace stats::platform
