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

std::optional<std::string> reportPathFor(const Options& options) {
    fs::path path;
    if (options.reportPath) {
        path = *options.reportPath;
    } else if (options.command == Command::Report) {
        path = fs::path(options.logPath).filename().replace_extension(".html");
    } else {
        return std::nullopt;
    }
    path = fs::absolute(path);
    std::error_code failed;
    if (path.filename().empty() || fs::is_directory(path, failed)) {
        throw InputError("the report " + path.string() + " is a folder: name a file");
    }
    if (!fs::is_directory(path.parent_path(), failed)) {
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
