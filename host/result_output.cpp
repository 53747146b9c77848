/*
 * Adapts the plug-in's CR LF result to standard output and writes it, ending it with a line end in
 * the style of the destination.
 */
#include "host/result_output.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace ubaspring {

std::string resultForOutput(std::string_view result, bool terminal) {
    std::string text;
    text.reserve(result.size() + 2);
    for (std::size_t i = 0; i < result.size(); ++i) {
        // On a terminal each CR right before an LF is dropped, so "a\r\nb" becomes "a\nb"; a lone
        // CR stays.
        if (terminal && result[i] == '\r' && i + 1 < result.size() && result[i + 1] == '\n') {
            continue;
        }
        text += result[i];
    }
    // An empty result gets no line end.
    if (!text.empty() && text.back() != '\n') {
        text += terminal ? "\n" : "\r\n";
    }
    return text;
}

int printResult(std::string_view result) {
    const std::string text = resultForOutput(result, ::isatty(STDOUT_FILENO) != 0);
    // Clearing errno lets a failure that sets none be reported as EIO.
    errno = 0;
    const bool written =
        std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return written ? 0 : (errno != 0 ? errno : EIO);
}

} // namespace ubaspring
