#pragma once

#include <cstddef>

namespace stats::bench {

// Writes the first count QSOs of the standard benchmark log as an ADIF file, as a logging program
// exports it; false when the file cannot be written.
bool writeAdifLog(std::size_t count, const char* path);

} // namespace stats::bench
