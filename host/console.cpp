/*
 * Writes each operator message to standard error, printing exactly the view's length.
 */
#include "host/console.h"

#include <cstdio>

namespace ubaspring {

void say(std::string_view text) {
    std::fprintf(stderr, "ubaspring: %.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace ubaspring
