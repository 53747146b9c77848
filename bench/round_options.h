#pragma once

// The command line of a benchmark that runs whole programs in rounds: name and value pairs,
// "--runs N", "--sizes N,N..." and "--work DIR" for every such benchmark, and any of its own.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace stats::bench {

struct RoundOptions {
    int runs = 5;
    std::vector<std::size_t> sizes;
    std::filesystem::path work;
};

// A benchmark's own option: takes the value and returns true when it knows the name.
using OwnOption = std::function<bool(const std::string& name, const std::string& value)>;

// Reads the pairs of argv over the defaults in options. False when a name is unknown, a value is
// missing, or no size is left.
bool readRoundOptions(int argc, char** argv, RoundOptions& options, const OwnOption& own = {});

} // namespace stats::bench
