#include "platform/posix/screen_session.h"

#include "platform/posix/ncurses_libraries.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace stats::platform {
namespace {

// Long enough for a key's sequence to arrive whole, short enough that Escape feels immediate.
constexpr int kEscapeDelayMilliseconds = 50;

// Keys as terminals and multiplexers send them, whatever the terminfo entry of TERM says: tmux,
// for one, sends Home and End as ESC [1~ and ESC [4~ also where TERM names an xterm. An unknown
// sequence would otherwise reach the form as Escape and close it.
struct KeySequence {
    const char* bytes;
    int key;
};
constexpr KeySequence kKeySequences[] = {
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME},   {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},    {"\033OF", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},
    {"\033[Z", KEY_BTAB},  {"\033OS", KEY_F(4)},  {"\033[14~", KEY_F(4)}, {"\033[21~", KEY_F(10)},
    {"\033OM", KEY_ENTER},
};

// A string capability of the terminal without its padding ("$<5>"), which only tputs reads.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return {};
    }
    std::string text;
    for (const char* c = value; *c != '\0'; ++c) {
        if (c[0] == '$' && c[1] == '<') {
            if (const char* end = std::strchr(c, '>')) {
                c = end;
                continue;
            }
        }
        text += *c;
    }
    return text;
}

// ncurses keeps a few caches for the life of its terminal library (where the terminal database
// lies, the names of the capabilities). A host that unloads the plug-in would unload the library
// with them and lose some 8 KB each time: once a dialog used it, the library stays loaded and its
// caches serve the next load of the plug-in.
void keepTerminalLibraryLoaded() {
    Dl_info library{};
    if (dladdr(reinterpret_cast<void*>(&tigetstr), &library) == 0 || library.dli_fname == nullptr) {
        return;
    }
    if (void* handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
        dlclose(handle);
    }
}

bool hasCodeset(locale_t locale, const char* codeset) {
    return std::strcmp(nl_langinfo_l(CODESET, locale), codeset) == 0;
}

// The character type of the environment; C.UTF-8 where that is plain ASCII, as it is for a
// process whose environment names no locale at all while its terminal shows UTF-8 all the same.
// Nothing when neither is there.
const char* characterTypeName() {
    locale_t environment = newlocale(LC_CTYPE_MASK, "", nullptr);
    const bool plainAscii = environment == nullptr || hasCodeset(environment, "ANSI_X3.4-1968");
    if (environment != nullptr) {
        freelocale(environment);
    }
    if (!plainAscii) {
        return "";
    }
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 == nullptr) {
        return nullptr;
    }
    freelocale(utf8);
    return "C.UTF-8";
}

} // namespace

std::unique_ptr<ScreenSession> ScreenSession::open() {
    const char* terminal = std::getenv("TERM");
    if (terminal == nullptr || *terminal == '\0' || std::strcmp(terminal, "dumb") == 0) {
        return nullptr;
    }
    std::unique_ptr<ScreenSession> session(new ScreenSession());
    if (!session->start()) {
        return nullptr;
    }
    return session;
}

bool ScreenSession::start() {
    descriptor_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0 || ::tcgetattr(descriptor_, &shellMode_) != 0) {
        return false;
    }
    file_ = ::fdopen(descriptor_, "r+");
    if (file_ == nullptr) {
        return false;
    }
    const char* characterType = characterTypeName();
    if (characterType != nullptr) {
        locale_ = newlocale(LC_CTYPE_MASK, characterType, nullptr);
    }
    if (locale_ != nullptr) {
        previousLocale_ = uselocale(locale_);
    }
    unicode_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Before the screen starts, so that ncurses finds handlers in place and installs none of its
    // own, which would stay after the dialog.
    signals_.emplace(descriptor_);
    keepTerminalLibraryLoaded();
    // ncurses decides when a screen starts, from the process's locale, whether it reads and
    // writes UTF-8; from then on this thread's locale serves. The process's locale is changed
    // for that moment only.
    const std::string processType = setlocale(LC_CTYPE, nullptr);
    if (locale_ != nullptr) {
        setlocale(LC_CTYPE, characterType);
    }
    screen_ = newterm(std::getenv("TERM"), file_, file_);
    setlocale(LC_CTYPE, processType.c_str());
    if (screen_ == nullptr || capability("cup").empty()) {
        return false;
    }
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    curs_set(1);
    set_escdelay(kEscapeDelayMilliseconds);
    for (const KeySequence& sequence : kKeySequences) {
        define_key(sequence.bytes, sequence.key);
    }
    signals_->arm(capability("sgr0") + capability("cnorm") + capability("rmkx") +
                      capability("rmcup"),
                  shellMode_);
    return true;
}

ScreenSession::~ScreenSession() {
    if (screen_ != nullptr) {
        if (!ended_) {
            endwin();
        }
        delscreen(screen_);
    }
    signals_.reset();
    if (previousLocale_ != nullptr) {
        uselocale(previousLocale_);
    }
    if (locale_ != nullptr) {
        freelocale(locale_);
    }
    if (file_ != nullptr) {
        std::fclose(file_);
    } else if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void ScreenSession::followTerminalSize() {
    winsize size{};
    if (::ioctl(descriptor_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    clearok(curscr, TRUE);
}

void ScreenSession::resume() {
    // The stop left the full screen behind ncurses' back: leaving it once more brings ncurses in
    // line, and the next refresh takes the screen up again.
    endwin();
    clearok(curscr, TRUE);
}

void ScreenSession::closeWith(std::string_view line) {
    endwin();
    ended_ = true;
    std::string text(line);
    text += '\n';
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, text.data(), text.size());
}

} // namespace stats::platform
