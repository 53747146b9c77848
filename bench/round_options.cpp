/*
 * Reads the name and value pairs after the program name into the options, and hands any name it
 * does not know to the benchmark's own callback before it fails.
 */
#include "bench/round_options.h"

#include "bench/child_process.h"

#include <algorithm>
#include <cstdlib>

namespace stats::bench {

bool readRoundOptions(int argc, char** argv, RoundOptions& options, const OwnOption& own) {
    // The program name plus whole pairs makes argc odd, so an even count means some name has no
    // value.
    if (argc % 2 == 0) {
        return false;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--work") {
            options.work = value;
        } else if (name == "--sizes") {
            options.sizes = sizeList(value);
        } else if (!own || !own(name, value)) {
            return false;
        }
    }
    return !options.sizes.empty();
}

} // namespace stats::bench
