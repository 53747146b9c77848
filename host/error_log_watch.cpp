#include "host/error_log_watch.h"

#include "host/file_bytes.h"

namespace ubaspring {
namespace {

constexpr const char* kErrorLog = "err.txt";

// The same file, not written since: a truncation or a write changes its modification and change
// times, and a file put in its place has another inode.
bool unchanged(const struct stat& before, const struct stat& now) {
    return before.st_dev == now.st_dev && before.st_ino == now.st_ino &&
           before.st_size == now.st_size && before.st_mtim.tv_sec == now.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == now.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == now.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == now.st_ctim.tv_nsec;
}

} // namespace

ErrorLogWatch::ErrorLogWatch() {
    existed_ = ::stat(kErrorLog, &before_) == 0;
}

RunErrorLog ErrorLogWatch::read() const {
    FileBytes file = readFileBytes(kErrorLog);
    if (!file.bytes) {
        return {std::nullopt, "err.txt could not be read back: " + file.error};
    }
    struct stat now {};
    if (existed_ && ::stat(kErrorLog, &now) == 0 && unchanged(before_, now)) {
        return {std::nullopt, "err.txt was not rewritten by this run (is it read-only?), so it "
                              "holds an earlier run's findings"};
    }
    // The plug-in always starts err.txt with its heading line.
    if (file.bytes->empty() || file.bytes->back() != '\n') {
        return {std::nullopt, "err.txt does not end in a line break: it was cut short (a full "
                              "disk?)"};
    }
    return {std::move(file.bytes), {}};
}

} // namespace ubaspring
