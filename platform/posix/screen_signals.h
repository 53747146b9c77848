#pragma once

#include <memory>
#include <string>
#include <termios.h>

namespace stats::platform {

// The signals a full-screen dialog answers while it is open, installed by the constructor and put
// back as they were by the destructor:
// - SIGINT and SIGTERM put the terminal back as it was before the dialog, restore the process's
//   own dispositions and raise the signal again, so that it does what it would have done;
// - SIGQUIT, SIGHUP, SIGUSR1 and SIGUSR2 do the same while the process leaves them to their
//   default action, which ends it (a host's own handler for them is left alone);
// - SIGTSTP puts the terminal back while the process is stopped;
// - SIGWINCH asks for a redraw.
// A signal the process ignores stays ignored. The handlers only use async-signal-safe calls: the
// terminal is put back by writing a prepared sequence and the saved terminal mode. Only one object
// may live at a time (dialogs are modal).
class ScreenSignals {
  public:
    explicit ScreenSignals(int terminal);
    ~ScreenSignals();
    ScreenSignals(const ScreenSignals&) = delete;
    ScreenSignals& operator=(const ScreenSignals&) = delete;

    // What puts the terminal back: the bytes that leave the full screen and the mode the terminal
    // had before. Until this is called, an interrupt finds nothing to put back.
    void arm(std::string leaveSequence, const termios& shellMode);

    // Readable when a signal came; drain() empties it.
    int wakeDescriptor() const;
    void drain();

    // Each tells whether its signal came since the last call.
    bool takeResize();
    bool takeResume();
    // The interrupt or termination that ended the dialog, or 0.
    int interruption() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};

} // namespace stats::platform
