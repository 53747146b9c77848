#pragma once

// Runs the built ubaspring as a separate process, the way an operator does.

#include <filesystem>
#include <string>
#include <vector>

namespace ubaspring::test {

struct ProcessResult {
    int exitStatus = -1;
    int signal = 0;         // the signal that ended the process, if one did
    long peakKilobytes = 0; // the most memory it held at once
    std::string out;
    std::string err;
};

// How the program is started, beyond the usual.
struct SpawnOptions {
    // Standard output and error go to a pipe nobody reads (as after `| head` has ended), and
    // SIGPIPE has its default action, which ends the process at the first write.
    bool closedPipe = false;
    // A session of its own, so that the program has no controlling terminal.
    bool newSession = false;
};

// Runs a program (found on PATH when argv[0] has no slash) in workingDir; stdin is /dev/null, so
// nothing can wait for input. Exit status -1 when it did not exit normally (signal says which
// ended it); throws when it could not be started.
ProcessResult runProgram(std::vector<std::string> argv, const std::filesystem::path& workingDir,
                         const SpawnOptions& spawn = {});

// Runs ubaspring with args in workingDir, as runProgram does.
ProcessResult runUbaspring(const std::vector<std::string>& args,
                           const std::filesystem::path& workingDir, const SpawnOptions& spawn = {});

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace ubaspring::test
