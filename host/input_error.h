#pragma once

#include <stdexcept>

namespace ubaspring {

// Input the operator got wrong (a file, a value, the plug-in library): exit status 2, and
// nothing written.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The exit statuses of ubaspring, one table in --help and in docs/command-line.md.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotProduced = 1; // an output asked for was not produced
inline constexpr int kExitBadInput = 2;    // bad command line or input, unusable plug-in

} // namespace ubaspring
