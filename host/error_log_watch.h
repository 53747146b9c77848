#pragma once

// Whether err.txt holds this run's findings. The plug-in starts err.txt afresh at the start of
// the contest and says nothing when it cannot: a read-only err.txt keeps an earlier run's
// findings, a full disk cuts it short. Either would be reported as this run's findings.

#include <optional>
#include <string>
#include <sys/stat.h>

namespace ubaspring {

// err.txt as the run left it: its bytes when they are this run's findings, whole; else why the
// findings are unknown.
struct RunErrorLog {
    std::optional<std::string> bytes;
    std::string unknownBecause;
};

class ErrorLogWatch {
  public:
    // Notes err.txt in the current folder as it is before the contest starts.
    ErrorLogWatch();

    // err.txt now: not this run's when the file was not changed since the watch began, cut short
    // when it is empty or does not end in a line break.
    RunErrorLog read() const;

  private:
    bool existed_ = false;
    struct stat before_ {};
};

} // namespace ubaspring
