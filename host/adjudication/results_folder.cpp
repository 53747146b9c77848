#include "host/adjudication/results_folder.h"

#include "platform/whole_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ubaspring::adjudication {
namespace {

namespace fs = std::filesystem;
using stats::platform::temporaryName;
using stats::platform::writerOfTemporary;

constexpr std::array<std::string_view, 5> kOutputNames = {kVerdictsFile, kResultsFile, kClubsFile,
                                                          kResultsPage, kReportsFolder};
// The fresh folder inside a folder that is not replaced whole: ".adjudicate.PID.tmp".
constexpr std::string_view kInsideName = "adjudicate";
// Where the previous results wait while the fresh folder takes their name, on a file system
// that cannot exchange two folders: ".RESULTS.old.PID.tmp".
constexpr std::string_view kAside = ".old";

[[noreturn]] void fail(const std::string& what, int error) {
    throw std::runtime_error(what + ": " + std::strerror(error));
}

// Whether the process that made a folder has ended. This process has made none yet, so one of
// its id was left by an earlier process of the same id.
bool processGone(long id) {
    return id == static_cast<long>(::getpid()) || stats::platform::processHasEnded(id);
}

bool entryExists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// The folder of the results as a path to the folder itself: a symbolic link to a folder is
// followed, so that the folder it names is replaced, and "results/" or "." name their folder.
fs::path folderPath(const fs::path& results) {
    std::error_code failed;
    fs::path path = fs::weakly_canonical(fs::absolute(results), failed);
    if (failed) {
        path = fs::absolute(results).lexically_normal();
    }
    if (path.has_relative_path() && path.filename().empty()) {
        path = path.parent_path();
    }
    return path;
}

// Takes away what killed runs left beside the results: their fresh folders, and previous
// results moved aside, which go back in place when no results stand there.
void removeLeftoversBeside(const fs::path& results) {
    const std::string name = results.filename().string();
    const std::string aside = name + std::string(kAside);
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(results.parent_path(), failed)) {
        const std::string entryName = entry.path().filename().string();
        std::error_code ignored;
        if (const long id = writerOfTemporary(entryName, aside); id > 0 && processGone(id)) {
            if (!entryExists(results)) {
                fs::rename(entry.path(), results, ignored);
            } else {
                fs::remove_all(entry.path(), ignored);
            }
        } else if (const long writer = writerOfTemporary(entryName, name);
                   writer > 0 && processGone(writer)) {
            fs::remove_all(entry.path(), ignored);
        }
    }
}

void removeLeftoversInside(const fs::path& results) {
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(results, failed)) {
        const long id = writerOfTemporary(entry.path().filename().string(), kInsideName);
        if (id > 0 && processGone(id)) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

bool isOutputName(const fs::path& name) {
    return std::find(kOutputNames.begin(), kOutputNames.end(), name.string()) != kOutputNames.end();
}

// Whether the folder holds nothing but what a run writes: the output files, and checking
// reports in their folder.
bool holdsOnlyOutputs(const fs::path& results) {
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(results, failed)) {
        const fs::path name = entry.path().filename();
        const fs::file_status status = entry.symlink_status(failed);
        if (name == kReportsFolder && fs::is_directory(status)) {
            for (const fs::directory_entry& report : fs::directory_iterator(entry.path(), failed)) {
                if (!fs::is_regular_file(report.symlink_status(failed)) ||
                    report.path().extension() != ".txt") {
                    return false;
                }
            }
        } else if (!isOutputName(name) || !fs::is_regular_file(status)) {
            return false;
        }
    }
    return !failed;
}

bool onItsParentsFileSystem(const fs::path& folder) {
    struct stat own {};
    struct stat parent {};
    return ::stat(folder.c_str(), &own) == 0 &&
           ::stat(folder.parent_path().c_str(), &parent) == 0 && own.st_dev == parent.st_dev;
}

} // namespace

ResultsFolder::ResultsFolder(const fs::path& results) : results_(folderPath(results)) {
    const fs::path parent = results_.parent_path();
    std::error_code failed;
    fs::create_directories(parent, failed);
    if (failed) {
        throw std::runtime_error("cannot create " + parent.string() + ": " + failed.message());
    }
    removeLeftoversBeside(results_);
    const bool present = entryExists(results_);
    if (present) {
        removeLeftoversInside(results_);
    }
    const long self = static_cast<long>(::getpid());
    whole_ = !present || (onItsParentsFileSystem(results_) && holdsOnlyOutputs(results_));
    if (whole_) {
        fresh_ = parent / temporaryName(results_.filename().string(), self);
        if (::mkdir(fresh_.c_str(), 0777) != 0) {
            whole_ = false; // no folder can be made beside it: one inside, when it can be
        }
    }
    if (!whole_) {
        fs::create_directories(results_, failed);
        if (failed) {
            throw std::runtime_error("cannot create " + results_.string() + ": " +
                                     failed.message());
        }
        fresh_ = results_ / temporaryName(kInsideName, self);
        if (::mkdir(fresh_.c_str(), 0777) != 0) {
            fail("cannot create " + fresh_.string(), errno);
        }
    }
}

ResultsFolder::~ResultsFolder() {
    if (!committed_) {
        std::error_code ignored;
        fs::remove_all(fresh_, ignored);
    }
}

void ResultsFolder::commit() {
    if (whole_) {
        commitWhole();
    } else {
        commitFileByFile();
    }
    committed_ = true;
}

// The fresh folder takes the name of the results in one step: by a rename where there are none,
// else by exchanging the two folders, after which the fresh folder's name holds the previous
// results, which go.
void ResultsFolder::commitWhole() {
    if (!entryExists(results_) && std::rename(fresh_.c_str(), results_.c_str()) == 0) {
        return;
    }
    if (::renameat2(AT_FDCWD, fresh_.c_str(), AT_FDCWD, results_.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
            fail("cannot put the results in place of " + results_.string(), errno);
        }
        // A file system that cannot exchange: the previous results step aside first. A run
        // killed between the two renames leaves them aside, and the next run puts them back.
        const fs::path aside = results_.parent_path() /
                               temporaryName(results_.filename().string() + std::string(kAside),
                                             static_cast<long>(::getpid()));
        if (std::rename(results_.c_str(), aside.c_str()) != 0) {
            fail("cannot move " + results_.string() + " aside", errno);
        }
        if (std::rename(fresh_.c_str(), results_.c_str()) != 0) {
            const int error = errno;
            std::rename(aside.c_str(), results_.c_str());
            fail("cannot put the results in place of " + results_.string(), error);
        }
        std::error_code ignored;
        fs::remove_all(aside, ignored);
        return;
    }
    std::error_code ignored;
    fs::remove_all(fresh_, ignored);
}

// Each file takes its name on its own, replacing a file of an earlier run in one step; the rest
// of the folder stays as it is.
void ResultsFolder::commitFileByFile() {
    const auto move = [](const fs::path& from, const fs::path& to) {
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            fail("cannot write " + to.string(), errno);
        }
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(fresh_)) {
        const fs::path name = entry.path().filename();
        if (name == kReportsFolder) {
            fs::create_directories(results_ / kReportsFolder);
            for (const fs::directory_entry& report : fs::directory_iterator(entry.path())) {
                move(report.path(), results_ / kReportsFolder / report.path().filename());
            }
        } else {
            move(entry.path(), results_ / name);
        }
    }
    std::error_code ignored;
    fs::remove_all(fresh_, ignored);
}

} // namespace ubaspring::adjudication
