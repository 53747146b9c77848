#pragma once

// One run at a time in a contest folder: two runs that share err.txt, the settings file and the
// Cabrillo file would mix what each of them writes.

#include <chrono>
#include <string>

namespace ubaspring {

// An exclusive advisory lock (flock) on a folder, held while the object lives, that is for the
// whole run; the system releases it when the process ends, however it ends.
class FolderLock {
  public:
    // Waits up to wait for another run to end; throws std::runtime_error naming the folder, and
    // the process that holds the lock where the system says, when it does not.
    FolderLock(const std::string& folder, std::chrono::milliseconds wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// The process that holds a lock on the folder, as "process 1234 (ubaspring)"; empty when none
// does or the system does not say (/proc/locks).
std::string folderLockHolder(const std::string& folder);

} // namespace ubaspring
