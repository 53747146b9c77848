#include "host/report/report_output.h"

#include "host/file_bytes.h"
#include "host/input_error.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace ubaspring::report {

namespace fs = std::filesystem;

namespace {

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

std::optional<std::string> reportPathFor(const Options& options) {
    const std::optional<fs::path> asked = askedReport(options);
    if (!asked) {
        return std::nullopt;
    }
    const fs::path path = fs::absolute(*asked);
    std::error_code failed;
    if (path.filename().empty() || fs::is_directory(path, failed)) {
        throw InputError("the report " + path.string() + " is a folder: name a file");
    }
    const fs::path contestFolder = (fs::absolute(options.dir) / "page").lexically_normal();
    const bool inNewContestFolder =
        path.parent_path() == contestFolder.parent_path() && !fs::exists(options.dir, failed);
    if (!inNewContestFolder && !fs::is_directory(path.parent_path(), failed)) {
        throw InputError("the folder of the report " + path.string() + " does not exist");
    }
    if (const std::string reason = specialFileReason(path); !reason.empty()) {
        throw InputError("the report " + path.string() + " is " + reason);
    }
    if (fs::equivalent(path, options.logPath, failed)) {
        throw InputError("the report " + path.string() + " would replace the log: give --out");
    }
    return path.string();
}

std::string shownReportPath(const Options& options, const std::string& path) {
    return askedReport(options).value_or(path).string();
}

void writeReportFile(const std::string& path, const std::string& html) {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    const auto failure = [&path] {
        return std::runtime_error("the report " + path +
                                  " was not written: " + std::strerror(errno));
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw failure();
    }
    if (std::fwrite(html.data(), 1, html.size(), file.get()) != html.size()) {
        throw failure();
    }
    if (std::fclose(file.release()) != 0) {
        throw failure();
    }
}

} // namespace ubaspring::report
