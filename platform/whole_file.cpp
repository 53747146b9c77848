/*
 * Writes a whole file through a WholeFileWriter, and builds and recognises the names of its
 * temporary files, so that those left by ended processes can be found by name.
 */
#include "platform/whole_file.h"

namespace stats::platform {
namespace {

constexpr std::string_view kSuffix = ".tmp";

} // namespace

std::string writeWholeFile(const std::string& path, std::initializer_list<std::string_view> texts) {
    WholeFileWriter file(path);
    file.write(texts);
    return file.commit();
}

std::string temporaryName(std::string_view name, long processId) {
    return "." + std::string(name) + "." + std::to_string(processId) + std::string(kSuffix);
}

long writerOfTemporary(std::string_view entry, std::string_view name) {
    // Needs "." + name + "." + ".tmp" and at least one character between; e.g. ".log.txt.42.tmp"
    // for "log.txt" gives 42.
    if (entry.size() <= name.size() + 2 + kSuffix.size() || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.' ||
        !entry.ends_with(kSuffix)) {
        return 0;
    }
    const std::string_view digits =
        entry.substr(name.size() + 2, entry.size() - name.size() - 2 - kSuffix.size());
    long id = 0;
    for (const char c : digits) {
        // The test before each step keeps id at or below 1,000,000,009, so it fits a long; longer
        // ids read as no temporary file.
        if (c < '0' || c > '9' || id > 100'000'000) {
            return 0;
        }
        id = id * 10 + (c - '0');
    }
    return id;
}

} // namespace stats::platform
