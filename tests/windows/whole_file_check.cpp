/*
 * Exercises platform::writeWholeFile on WHOLE.cbr in the current directory: a new file, a
 * replacement, a read-only file and a folder in the file's place, reading the bytes back after
 * each write. It also plants a temporary file for an unused process id, which the first write must
 * clear, and at the end finds no .tmp file left.
 */
#include "platform/whole_file.h"
#include "tests/windows/host_modes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace stats::wintest {
namespace {

std::string bytesOf(const char* path) {
    // Binary mode keeps \r\n exactly as written; a missing file reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool temporaryFilesLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() == ".tmp") {
            return true;
        }
    }
    return false;
}

} // namespace

int checkWholeFileBackend() {
    using platform::writeWholeFile;
    int failures = 0;
    auto expect = [&failures](bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "whole file: %s\n", what);
            ++failures;
        }
    };
    const char* path = "WHOLE.cbr";
    // Removes whatever an earlier run left, so the first write really creates the file.
    std::filesystem::remove(path);
    // A writer killed long ago: no process has this id.
    const std::string leftover = platform::wholeFileTemporary(path, 99'999'996);
    std::ofstream(leftover, std::ios::binary) << "cut off";

    expect(writeWholeFile(path, {"first\r\n", "file\r\n"}).empty(), "a new file was refused");
    expect(bytesOf(path) == "first\r\nfile\r\n", "a new file does not hold its bytes");
    expect(!std::filesystem::exists(leftover), "a killed writer's temporary file is left");
    expect(writeWholeFile(path, {"second\r\n"}).empty(), "a file was not replaced");
    expect(bytesOf(path) == "second\r\n", "a replaced file does not hold the new bytes");

    // A write to a read-only file must return a non-empty message and leave the old bytes in
    // place.
    SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY);
    expect(!writeWholeFile(path, {"third\r\n"}).empty(), "a read-only file was replaced");
    expect(bytesOf(path) == "second\r\n", "a read-only file lost its bytes");
    // The attribute is cleared first so that the remove below can delete the file.
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove(path);

    std::filesystem::create_directory(path);
    expect(!writeWholeFile(path, {"fourth\r\n"}).empty(), "a folder in the file's place was taken");
    expect(std::filesystem::is_directory(path), "the folder in the file's place is gone");
    std::filesystem::remove(path);
    // Checked after all writes, including the failed ones, which must clean up after themselves
    // too.
    expect(!temporaryFilesLeft(), "a temporary file is left behind");
    std::printf("whole file backend checked, %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace stats::wintest
