#include "host/report/report_output.h"

#include "host/file_bytes.h"
#include "host/input_error.h"
#include "platform/whole_file.h"

#include <stdexcept>

namespace ubaspring::report {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40; // as the system's own limit for a path

// Where the page really goes: a symbolic link (which may point at nothing yet) is followed to
// the file it names, so that the page replaces that file and the link stays.
fs::path followLinks(fs::path path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code failed;
        if (!fs::is_symlink(fs::symlink_status(path, failed))) {
            return path;
        }
        const fs::path target = fs::read_symlink(path, failed);
        if (failed) {
            return path;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw InputError("the report " + path.string() + " is a loop of symbolic links");
}

// Paths compared once links and "..", "." are resolved, and as the same file when both exist
// (a hard link).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code failed;
    if (fs::equivalent(a, b, failed)) {
        return true;
    }
    const fs::path left = fs::weakly_canonical(fs::absolute(a), failed);
    const fs::path right = fs::weakly_canonical(fs::absolute(b), failed);
    return !failed && left == right;
}

// The page as asked for, as given, or by default in the contest folder; none when none is.
std::optional<fs::path> askedReport(const Options& options) {
    if (options.reportPath) {
        return fs::path(*options.reportPath);
    }
    if (options.command == Command::Report) {
        const fs::path page = fs::path(options.logPath).filename().replace_extension(".html");
        return (fs::path(options.dir) / page).lexically_normal();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> reportPathFor(const Options& options,
                                         const std::vector<RunFile>& runFiles) {
    const std::optional<fs::path> asked = askedReport(options);
    if (!asked) {
        return std::nullopt;
    }
    fs::path path = *asked;
    if (path.empty()) {
        throw InputError("the report needs a file name");
    }
    const fs::path given = fs::absolute(path);
    path = followLinks(given).lexically_normal();
    const std::string shown =
        path == given ? given.string() : given.string() + " (a link to " + path.string() + ")";
    std::error_code failed;
    if (path.filename().empty() || fs::is_directory(path, failed)) {
        throw InputError("the report " + shown + " is a folder: name a file");
    }
    // The contest folder is created by the run, when missing.
    const fs::path contestFolder = (fs::absolute(options.dir) / "page").lexically_normal();
    const bool inNewContestFolder =
        path.parent_path() == contestFolder.parent_path() && !fs::exists(options.dir, failed);
    if (!inNewContestFolder && !fs::is_directory(path.parent_path(), failed)) {
        throw InputError("the folder of the report " + shown + " does not exist");
    }
    if (const std::string reason = specialFileReason(path); !reason.empty()) {
        throw InputError("the report " + shown + " is " + reason);
    }
    if (sameFile(path, options.logPath)) {
        throw InputError("the report " + shown + " would replace the log: give --out");
    }
    for (const RunFile& file : runFiles) {
        if (sameFile(path, file.path)) {
            throw InputError("the report " + shown + " would replace " + file.what);
        }
    }
    return path.string();
}

std::string shownReportPath(const Options& options, const std::string& path) {
    return askedReport(options).value_or(path).string();
}

void writeReportFile(const std::string& path, const std::string& html) {
    if (const std::string reason = stats::platform::writeWholeFile(path, {html}); !reason.empty()) {
        throw std::runtime_error("the report " + path + " was not written: " + reason);
    }
}

} // namespace ubaspring::report
