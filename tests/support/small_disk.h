#pragma once

// A file system that fills up: a tmpfs of a few kilobytes mounted on a fresh folder. Only root
// can mount one (and only where the machine allows it); elsewhere whyNot() says why, for the
// test to skip with that reason.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace stats::test {

class SmallDisk {
  public:
    explicit SmallDisk(const char* size = "64k") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "small-disk-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            whyNot_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        const std::string options = std::string("size=") + size;
        if (::geteuid() != 0) {
            whyNot_ = "a small disk needs root to mount a tmpfs";
        } else if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            whyNot_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount2(path_.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is there.
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::string whyNot_;
    bool mounted_ = false;
};

} // namespace stats::test
