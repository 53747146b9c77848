/*
 * Holds an exclusive flock on the contest folder's own descriptor while a FolderLock lives. It
 * tries without blocking every 20 ms until the wait runs out. On timeout it names the holder: it
 * searches /proc/locks for a FLOCK entry matching the folder's device and inode, then reads that
 * process's name from /proc/<pid>/comm.
 */
#include "host/folder_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace ubaspring {
namespace {

// "/proc/locks" names a lock's file as major:minor:inode, the numbers of the device in hex.
std::string lockedFileId(const struct stat& status) {
    char id[64];
    // Example: device 8,1 and inode 5678 give "08:01:5678"; %02x pads to two hex digits but never
    // cuts larger numbers.
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", ::major(status.st_dev), ::minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    return id;
}

std::string processName(const std::string& id) {
    std::ifstream comm("/proc/" + id + "/comm");
    std::string name;
    // If comm cannot be read, for a process that has ended, name stays empty and the caller leaves
    // out the parenthesis.
    std::getline(comm, name);
    return name;
}

} // namespace

std::string folderLockHolder(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return {};
    }
    const std::string file = lockedFileId(status);
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" first.
        std::istringstream words(line);
        std::string number, kind, advisory, access, process, id;
        words >> number >> kind;
        if (kind == "->") {
            continue;
        }
        words >> advisory >> access >> process >> id;
        // Only a FLOCK line for this exact device and inode counts; lines with process -1 name no
        // process and are passed over.
        if (kind == "FLOCK" && id == file && process != "-1") {
            const std::string name = processName(process);
            return "process " + process + (name.empty() ? "" : " (" + name + ")");
        }
    }
    return {};
}

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds wait)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) {
        throw std::runtime_error("cannot open the folder " + folder + ": " + std::strerror(errno));
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // LOCK_NB makes each try return at once, so the deadline is checked between tries; EINTR
    // retries at once without sleeping.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            // fd_ stays open here without a lock, and the destructor closes it.
            return; // a file system without such locks: the run goes on as it would without
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // The constructor is about to throw, so no destructor will run: fd_ has to be closed
            // here.
            const std::string holder = folderLockHolder(folder);
            ::close(fd_);
            // The wait is shown in whole seconds, truncated: 1500 ms is reported as 1 s.
            throw std::runtime_error("the contest folder " + folder + " is in use by another run" +
                                     (holder.empty() ? "" : " (" + holder + ")") + "; waited " +
                                     std::to_string(wait.count() / 1000) +
                                     " s: try again when it has ended");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

} // namespace ubaspring
