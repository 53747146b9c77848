#pragma once

#include "platform/posix/screen_signals.h"

#include <cstdio>
#include <locale.h>
#include <memory>
#include <optional>
#include <string_view>
#include <termios.h>

struct screen; // ncurses' SCREEN

namespace stats::platform {

// The controlling terminal as an ncurses screen of its own for the length of one dialog: keys in
// cbreak mode (Ctrl-C still interrupts), the cursor and function keys that common terminals send
// mapped, and a UTF-8 character type for this thread while it lasts, as the dialogs' texts are
// UTF-8. The terminal is left exactly as it was found, also when a signal ends the process (see
// ScreenSignals); nothing of the screen stays in memory.
class ScreenSession {
  public:
    // Nothing when the process has no controlling terminal or its TERM cannot address the cursor.
    static std::unique_ptr<ScreenSession> open();
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    int descriptor() const { return descriptor_; }
    ScreenSignals& signals() { return *signals_; }
    // True when characters beyond ASCII can be shown.
    bool unicode() const { return unicode_; }

    // Takes the terminal's new size after a resize.
    void followTerminalSize();
    // Takes the full screen up again after the process was stopped and continued.
    void resume();
    // Leaves the full screen and writes a line to the terminal.
    void closeWith(std::string_view line);

  private:
    ScreenSession() = default;
    bool start();

    std::FILE* file_ = nullptr;
    int descriptor_ = -1;
    termios shellMode_{};
    locale_t locale_ = nullptr;
    locale_t previousLocale_ = nullptr;
    bool unicode_ = false;
    std::optional<ScreenSignals> signals_;
    ::screen* screen_ = nullptr;
    bool ended_ = false;
};

} // namespace stats::platform
