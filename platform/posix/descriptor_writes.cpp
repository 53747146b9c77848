/*
 * Gathers texts into batches of at most eight pieces and hands each batch to writev, resuming
 * after partial and interrupted writes so that every byte reaches the descriptor in order.
 */
#include "platform/posix/descriptor_writes.h"

#include <array>
#include <cerrno>
#include <sys/uio.h>
#include <unistd.h>

namespace stats::platform::posix {
namespace {

// Every byte of the pieces; what one call wrote may end inside a piece.
bool writePieces(int descriptor, iovec* next, std::size_t count, int& error) {
    while (count > 0) {
        const ssize_t written = ::writev(descriptor, next, static_cast<int>(count));
        // An interrupted call is retried with the same pieces.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of no bytes sets no error number, so it fails with EIO.
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        auto left = static_cast<std::size_t>(written);
        // Drops the pieces written in full and advances into the first partly written one: pieces
        // of 3 and 5 bytes with 4 written leave the second starting one byte in, 4 bytes long.
        while (count > 0 && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
    return true;
}

} // namespace

bool writeTexts(int descriptor, std::initializer_list<std::string_view> texts, int& error) {
    std::array<iovec, 8> pieces{};
    std::size_t count = 0;
    for (const std::string_view text : texts) {
        if (text.empty()) {
            continue;
        }
        pieces[count++] = {const_cast<char*>(text.data()), text.size()};
        // A full array is written before the next piece goes in; the last call writes what
        // remains, returning true at once when nothing does.
        if (count == pieces.size()) {
            if (!writePieces(descriptor, pieces.data(), count, error)) {
                return false;
            }
            count = 0;
        }
    }
    return writePieces(descriptor, pieces.data(), count, error);
}

} // namespace stats::platform::posix
