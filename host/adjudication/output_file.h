#pragma once

// A file written in large blocks; every failure (a missing folder, a full disk) is an exception
// that names the file, so that no output is reported as written when it is not.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace ubaspring::adjudication {

class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    OutputFile& operator<<(std::string_view text);
    OutputFile& operator<<(char c);
    OutputFile& operator<<(long long number);

    // Writes what is left and closes the file; throws when any of it could not be written.
    void close();

  private:
    void flush();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::string buffer_;
    bool failed_ = false;
};

// A CSV field: as it is, or in double quotes (doubled inside) when it holds a comma, a quote or a
// line break.
std::string csvField(std::string_view text);

} // namespace ubaspring::adjudication
