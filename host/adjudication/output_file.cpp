/*
 * Buffers an output file's text in memory and writes it in blocks of about one megabyte. flush
 * records a short write without throwing, and close throws for it. Also quotes CSV fields.
 */
#include "host/adjudication/output_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ubaspring::adjudication {
namespace {

constexpr std::size_t kBlock = 1 << 20;

} // namespace

// Each output is a new file in the run's own fresh folder (host/adjudication/results_folder.h).
OutputFile::OutputFile(const std::filesystem::path& path)
    : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    // The extra room lets appends run somewhat past a block before the flush without reallocating.
    buffer_.reserve(kBlock + 4096);
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

OutputFile& OutputFile::operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBlock) {
        flush();
    }
    return *this;
}

// Does not flush: a run of characters waits for the next text written or for close.
OutputFile& OutputFile::operator<<(char c) {
    buffer_.push_back(c);
    return *this;
}

OutputFile& OutputFile::operator<<(long long number) {
    return *this << std::string_view(std::to_string(number));
}

void OutputFile::flush() {
    if (!buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
        // The failure is only recorded and the buffer still cleared; close reports it.
        failed_ = true;
    }
    buffer_.clear();
}

void OutputFile::close() {
    flush();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    // A failed write or a failed fclose both raise the error, naming the file.
    if (failed_ || !closed) {
        throw std::runtime_error("cannot write " + path_.string() + ": " + std::strerror(errno));
    }
}

std::string csvField(std::string_view text) {
    // Example: a"b becomes "a""b", while plain text comes back unchanged.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace ubaspring::adjudication
