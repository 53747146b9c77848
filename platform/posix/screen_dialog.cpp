// The full-screen form: the dialog drawn on an ncurses pad as large as the dialog, shown through
// a view that follows the current field when the terminal is smaller; the value controls are
// fields of one form (in the template's order, which is the tab order), the buttons too, and a
// combo box's list is a menu in a window of its own.
#include "platform/posix/screen_dialog.h"

#include "facts/text.h"
#include "platform/posix/dialog_layout.h"
#include "platform/posix/dialog_text.h"
#include "platform/posix/field_text.h"
#include "platform/posix/list_menu.h"
#include "platform/posix/screen_session.h"

#include "platform/posix/ncurses_libraries.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <poll.h>
#include <string>
#include <vector>

namespace stats::platform {
namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kListLines = 10;
constexpr wint_t kEscape = 0x1B;

struct Key {
    bool function; // a key code of ncurses, else a character
    wint_t code;
};

// What a key does to the dialog as a whole.
enum class Outcome { Continue, Confirm, Cancel };

std::string checkMark(std::string_view state) {
    return state == "1" ? "[x]" : state == "2" ? "[-]" : "[ ]";
}

struct ScreenField {
    FIELD* field = nullptr;
    const PlacedControl* placed = nullptr;
    DialogValue* value = nullptr; // none for a button
    std::string shown;            // the text as the form first showed it
    std::string checkState;       // a check box's "0", "1" or "2"
    chtype look = A_NORMAL;       // when it is not the current field

    ControlKind kind() const { return placed->control->kind; }
    bool isButton() const {
        return kind() == ControlKind::PushButton || kind() == ControlKind::DefaultPushButton;
    }
};

class ScreenForm {
  public:
    ScreenForm(ScreenSession& session, const platform::DialogTemplate& dialog, DialogValues& values)
        : session_(session), dialog_(dialog), layout_(layOutDialog(dialog)) {
        build(values);
    }

    ~ScreenForm() {
        if (posted_) {
            unpost_form(form_);
        }
        if (form_ != nullptr) {
            free_form(form_);
        }
        for (ScreenField& field : fields_) {
            free_field(field.field);
        }
        delwin(inside_);
        delwin(pad_);
    }

    ScreenForm(const ScreenForm&) = delete;
    ScreenForm& operator=(const ScreenForm&) = delete;

    // False when the form could not be put on the screen.
    bool ready() const { return posted_; }

    bool run() {
        for (;;) {
            ScreenSignals& signals = session_.signals();
            if (signals.interruption() != 0 || gone_) {
                return false;
            }
            if (signals.takeResume()) {
                session_.resume();
            }
            if (signals.takeResize()) {
                session_.followTerminalSize();
            }
            show();
            const std::optional<Key> key = nextKey(pad_);
            if (!key) {
                continue;
            }
            switch (act(*key)) {
            case Outcome::Confirm:
                takeValues();
                return true;
            case Outcome::Cancel:
                return false;
            case Outcome::Continue:
                break;
            }
        }
    }

  private:
    // --- building -------------------------------------------------------------------------

    void build(DialogValues& values) {
        pad_ = newpad(layout_.lines + 2, layout_.columns + 2);
        inside_ = derwin(pad_, layout_.lines, layout_.columns, 1, 1);
        keypad(pad_, TRUE);
        nodelay(pad_, TRUE);
        fields_.reserve(layout_.controls.size());
        for (const PlacedControl& placed : layout_.controls) {
            addField(placed, values);
        }
        std::vector<FIELD*> all;
        for (const ScreenField& field : fields_) {
            all.push_back(field.field);
        }
        all.push_back(nullptr);
        formFields_ = std::move(all);
        form_ = new_form(formFields_.data());
        set_form_win(form_, pad_);
        set_form_sub(form_, inside_);
        posted_ = post_form(form_) == E_OK;
        for (ScreenField& field : fields_) {
            field.shown = fieldText(field);
            if (field.value != nullptr && (field_opts(field.field) & O_ACTIVE) != 0 &&
                current_ == nullptr) {
                current_ = &field;
                set_current_field(form_, field.field);
            }
        }
        drawFrame();
    }

    void addField(const PlacedControl& placed, DialogValues& values) {
        const Control& control = *placed.control;
        const CellBox& box = placed.box;
        ScreenField screenField;
        screenField.placed = &placed;
        if (carriesValue(control.kind)) {
            const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) {
                return v.controlId == control.id;
            });
            if (value == values.end()) {
                return; // nothing to show or to change
            }
            screenField.value = &*value;
        }
        FIELD* field = nullptr;
        std::string text;
        switch (control.kind) {
        case ControlKind::Label:
            return;
        case ControlKind::Edit:
        case ControlKind::ComboBox: {
            const int width = box.columns - (control.kind == ControlKind::ComboBox ? 1 : 0);
            field = new_field(1, std::max(1, width), box.line, box.column, 0, 0);
            text = shownText(screenField.value->text);
            break;
        }
        case ControlKind::MultiLineEdit:
            field = new_field(box.lines, box.columns, box.line, box.column, 0, 0);
            text = multiLineBuffer(screenField.value->text, box.columns);
            break;
        case ControlKind::CheckBox:
            field = new_field(1, 3, box.line, box.column, 0, 0);
            screenField.checkState = screenField.value->text;
            text = checkMark(screenField.checkState);
            break;
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            text = "[ " + shownText(control.text) + " ]";
            const int width = static_cast<int>(cellsOf(text));
            field = new_field(1, width, box.line, box.column + std::max(0, box.columns - width) / 2,
                              0, 0);
            break;
        }
        }
        if (field == nullptr) {
            return;
        }
        Field_Options off = O_BLANK | O_AUTOSKIP;
        if (screenField.value == nullptr || control.kind == ControlKind::CheckBox) {
            off |= O_EDIT;
        } else {
            off |= O_STATIC; // the field scrolls (a multi-line one grows) for a longer text
        }
        if (control.disabled) {
            off |= O_ACTIVE;
        }
        field_opts_off(field, off);
        screenField.look = screenField.value == nullptr || control.kind == ControlKind::CheckBox
                               ? A_NORMAL
                               : A_UNDERLINE;
        if (control.disabled) {
            screenField.look |= A_DIM;
        }
        if (control.kind == ControlKind::DefaultPushButton) {
            screenField.look |= A_BOLD;
        }
        set_field_fore(field, screenField.look);
        set_field_back(field, screenField.look);
        set_field_buffer(field, 0, text.c_str());
        screenField.field = field;
        fields_.push_back(std::move(screenField));
    }

    // The frame with the caption as its title, the labels, the arrows of the combo boxes and the
    // texts of the check boxes: all that the form itself does not draw.
    void drawFrame() {
        ::box(pad_, 0, 0);
        std::string caption = shownText(text::trim(dialog_.caption));
        if (!caption.empty()) {
            caption = " " + caption + " ";
            mvwaddnstr(pad_, 0, 2, caption.c_str(), static_cast<int>(caption.size()));
        }
        for (const PlacedControl& placed : layout_.controls) {
            const Control& control = *placed.control;
            const int line = placed.box.line + 1;
            const int column = placed.box.column + 1;
            const attr_t look = control.disabled ? A_DIM : A_NORMAL;
            wattrset(pad_, look);
            if (control.kind == ControlKind::Label) {
                for (std::size_t i = 0; i < placed.lines.size(); ++i) {
                    const std::string text = shownText(placed.lines[i]);
                    mvwaddstr(pad_, line + static_cast<int>(i), column, text.c_str());
                }
            } else if (control.kind == ControlKind::ComboBox) {
                mvwaddstr(pad_, line, column + placed.box.columns - 1,
                          session_.unicode() ? "\xE2\x96\xBC" : "v"); // a downward triangle
            } else if (control.kind == ControlKind::CheckBox) {
                mvwaddstr(pad_, line, column + 4, shownText(text::trim(control.text)).c_str());
            }
            wattrset(pad_, A_NORMAL);
        }
    }

    // --- showing --------------------------------------------------------------------------

    // The help line at the foot of the screen and the dialog, centred when the screen has room
    // for it, else scrolled so that the current field and its label are in view.
    void show() {
        highlightCurrent();
        const int screenLines = getmaxy(stdscr);
        const int screenColumns = getmaxx(stdscr);
        const int helpLines = screenLines > 1 ? 1 : 0;
        const int padLines = layout_.lines + 2;
        const int padColumns = layout_.columns + 2;
        const int viewLines = std::max(1, std::min(padLines, screenLines - helpLines));
        const int viewColumns = std::max(1, std::min(padColumns, screenColumns));
        screenTop_ = std::max(0, (screenLines - helpLines - padLines) / 2);
        screenLeft_ = std::max(0, (screenColumns - padColumns) / 2);

        pos_form_cursor(form_);
        const CellBox wish = focusBox();
        follow(top_, viewLines, padLines, getcury(pad_), wish.line, wish.lines);
        follow(left_, viewColumns, padColumns, getcurx(pad_), wish.column, wish.columns);

        werase(stdscr);
        if (helpLines > 0) {
            const std::string help = helpText();
            mvwaddnstr(stdscr, screenLines - 1, 0, help.c_str(),
                       std::min(static_cast<int>(help.size()), screenColumns));
        }
        wnoutrefresh(stdscr);
        touchwin(pad_);
        pnoutrefresh(pad_, top_, left_, screenTop_, screenLeft_, screenTop_ + viewLines - 1,
                     screenLeft_ + viewColumns - 1);
        doupdate();
    }

    // Scrolls the view (offset, view cells of total) so that it shows the cursor, and as much of
    // what is wished for (the current field with its label) as fits, from its start.
    static void follow(int& offset, int view, int total, int cursor, int wishStart,
                       int wishLength) {
        int start = cursor;
        int length = 1;
        if (wishLength <= view) {
            start = wishStart;
            length = wishLength;
        } else if (cursor >= wishStart && cursor - wishStart < view) {
            start = wishStart;
            length = view;
        }
        if (start + length > offset + view) {
            offset = start + length - view;
        }
        if (start < offset) {
            offset = start;
        }
        if (cursor >= offset + view || cursor < offset) {
            offset = cursor - view / 2;
        }
        offset = std::clamp(offset, 0, std::max(0, total - view));
    }

    // The current field with its label and a cell of margin around, in the pad's cells (the frame
    // takes the first line and column).
    CellBox focusBox() const {
        CellBox focus = current_->placed->box;
        for (const PlacedControl& placed : layout_.controls) {
            if (placed.control->kind == ControlKind::Label &&
                placed.control->labelFor == current_->placed->control->id) {
                focus = unite(focus, placed.box);
            }
        }
        return {focus.line, focus.column, focus.lines + 2, focus.columns + 2};
    }

    static CellBox unite(const CellBox& a, const CellBox& b) {
        const int line = std::min(a.line, b.line);
        const int column = std::min(a.column, b.column);
        return {line, column, std::max(a.line + a.lines, b.line + b.lines) - line,
                std::max(a.column + a.columns, b.column + b.columns) - column};
    }

    std::string helpText() const {
        const bool hasList = std::any_of(fields_.begin(), fields_.end(), [](const auto& field) {
            return field.kind() == ControlKind::ComboBox;
        });
        std::string ok = "OK";
        for (const ScreenField& field : fields_) {
            if (field.isButton() && field.placed->control->id == kIdOk) {
                ok = shownText(field.placed->control->text);
            }
        }
        return std::string(" Tab/arrows: move") + (hasList ? "  Enter/F4: list" : "") +
               "  F10: " + ok + "  Esc: cancel";
    }

    void highlightCurrent() {
        FIELD* now = current_field(form_);
        if (current_ != nullptr && current_->field == now && highlighted_ == now) {
            return;
        }
        for (ScreenField& field : fields_) {
            if (field.field == highlighted_) {
                set_field_fore(field.field, field.look);
                set_field_back(field.field, field.look);
            }
            if (field.field == now) {
                current_ = &field;
            }
        }
        set_field_fore(now, A_REVERSE);
        set_field_back(now, A_REVERSE);
        highlighted_ = now;
    }

    // --- keys -----------------------------------------------------------------------------

    // The next key; nothing when a signal came or the terminal went away, which the caller
    // looks at first. An escape sequence that no key stands for is dropped, so that only the
    // Escape key itself reads as Escape.
    std::optional<Key> nextKey(WINDOW* window) {
        bool readable = false;
        for (;;) {
            wint_t code = 0;
            errno = 0;
            const int kind = readCharacter(window, code);
            if (kind != ERR) {
                if (kind == OK && code == kEscape && skippedSequence(window)) {
                    continue;
                }
                return Key{kind == KEY_CODE_YES, code};
            }
            if (readable && errno != EINTR) {
                gone_ = true; // readable, yet nothing to read: the terminal hung up
                return std::nullopt;
            }
            pollfd waits[] = {{session_.descriptor(), POLLIN, 0},
                              {session_.signals().wakeDescriptor(), POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0) {
                if (errno == EINTR) {
                    return std::nullopt;
                }
                gone_ = true;
                return std::nullopt;
            }
            if (waits[1].revents != 0) {
                session_.signals().drain();
                return std::nullopt;
            }
            if ((waits[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                gone_ = true;
                return std::nullopt;
            }
            readable = true;
        }
    }

    // One key as wget_wch reads it (OK with a character, KEY_CODE_YES with a function key, ERR
    // when nothing waits), except for bytes that form no character in the terminal's encoding:
    // wget_wch would go on taking the bytes after such a byte until its buffer is full, so that a
    // stray byte swallows the keys typed after it. Here the byte alone is dropped and the bytes
    // after it are read again as keys of their own.
    static int readCharacter(WINDOW* window, wint_t& code) {
        for (;;) {
            const int first = wgetch(window);
            if (first == ERR || first >= KEY_MIN) {
                code = first == ERR ? 0 : static_cast<wint_t>(first);
                return first == ERR ? ERR : KEY_CODE_YES;
            }
            char bytes[MB_LEN_MAX];
            std::size_t count = 0;
            bytes[count++] = static_cast<char>(first);
            for (;;) {
                std::mbstate_t state{};
                wchar_t wide = 0;
                const std::size_t used = std::mbrtowc(&wide, bytes, count, &state);
                if (used != static_cast<std::size_t>(-1) && used != static_cast<std::size_t>(-2)) {
                    code = static_cast<wint_t>(wide);
                    return OK;
                }
                const int next = used == static_cast<std::size_t>(-2) && count < sizeof bytes
                                     ? wgetch(window)
                                     : ERR;
                if (next != ERR && next < KEY_MIN) {
                    bytes[count++] = static_cast<char>(next);
                    continue;
                }
                if (next != ERR) {
                    ungetch(next);
                }
                break;
            }
            for (std::size_t i = count; i > 1; --i) {
                ungetch(static_cast<unsigned char>(bytes[i - 1]));
            }
        }
    }

    // After an Escape: true when a control sequence followed at once (ESC [ ... final, ESC O
    // final) and was read to its end; false when the Escape stands alone.
    static bool skippedSequence(WINDOW* window) {
        wint_t next = 0;
        if (wget_wch(window, &next) != OK) {
            return false;
        }
        if (next != '[' && next != 'O') {
            unget_wch(static_cast<wchar_t>(next));
            return false;
        }
        for (int read = 0; read < 32 && wget_wch(window, &next) == OK; ++read) {
            if (next >= 0x40 && next <= 0x7E && !(read == 0 && next == '[')) {
                break;
            }
        }
        return true;
    }

    Outcome act(const Key& key) {
        ScreenField& field = *current_;
        if (!key.function) {
            switch (key.code) {
            case kEscape:
                return Outcome::Cancel;
            case '\t':
                return drive(REQ_NEXT_FIELD);
            case '\r':
            case '\n':
                return enter(field);
            case 0x7F:
            case 0x08:
                return drive(REQ_DEL_PREV);
            case 0x0C: // Ctrl-L
                clearok(curscr, TRUE);
                return Outcome::Continue;
            case ' ':
                if (field.isButton() || field.kind() == ControlKind::CheckBox) {
                    return enter(field);
                }
                break;
            default:
                break;
            }
            if (std::iswprint(key.code) != 0) {
                form_driver_w(form_, OK, static_cast<wchar_t>(key.code));
            }
            return Outcome::Continue;
        }
        const bool multiLine = field.kind() == ControlKind::MultiLineEdit;
        switch (static_cast<int>(key.code)) {
        case KEY_F(10):
            return Outcome::Confirm;
        case KEY_F(4):
            if (field.kind() == ControlKind::ComboBox) {
                chooseFromList(field);
            }
            return Outcome::Continue;
        case KEY_ENTER:
            return enter(field);
        case KEY_BTAB:
            return drive(REQ_PREV_FIELD);
        case KEY_UP:
            return drive(multiLine && form_driver(form_, REQ_UP_CHAR) == E_OK ? 0 : REQ_PREV_FIELD);
        case KEY_DOWN:
            return drive(multiLine && form_driver(form_, REQ_DOWN_CHAR) == E_OK ? 0
                                                                                : REQ_NEXT_FIELD);
        case KEY_LEFT:
            return drive(field.isButton() ? REQ_PREV_FIELD : REQ_LEFT_CHAR);
        case KEY_RIGHT:
            return drive(field.isButton() ? REQ_NEXT_FIELD : REQ_RIGHT_CHAR);
        case KEY_HOME:
            return drive(REQ_BEG_LINE);
        case KEY_END:
            return drive(REQ_END_LINE);
        case KEY_BACKSPACE:
            return drive(REQ_DEL_PREV);
        case KEY_DC:
            return drive(REQ_DEL_CHAR);
        case KEY_IC:
            insertMode_ = !insertMode_;
            return drive(insertMode_ ? REQ_INS_MODE : REQ_OVL_MODE);
        default:
            return Outcome::Continue; // KEY_RESIZE among others: the loop redraws
        }
    }

    // Enter presses a button, opens a combo box's list, starts a new line in a multi-line edit,
    // ticks a check box and moves on from any other field.
    Outcome enter(ScreenField& field) {
        if (field.isButton()) {
            const int id = field.placed->control->id;
            return id == kIdOk       ? Outcome::Confirm
                   : id == kIdCancel ? Outcome::Cancel
                                     : Outcome::Continue;
        }
        switch (field.kind()) {
        case ControlKind::ComboBox:
            chooseFromList(field);
            return Outcome::Continue;
        case ControlKind::MultiLineEdit:
            return drive(REQ_NEW_LINE);
        case ControlKind::CheckBox:
            field.checkState = field.checkState == "1" ? "0" : "1";
            set_field_buffer(field.field, 0, checkMark(field.checkState).c_str());
            return Outcome::Continue;
        default:
            return drive(REQ_NEXT_FIELD);
        }
    }

    Outcome drive(int request) {
        if (request != 0) {
            form_driver(form_, request);
        }
        return Outcome::Continue;
    }

    // --- the list of a combo box ----------------------------------------------------------

    // The list opens under the box (above it when there is no room below), on the item the box
    // shows. Enter takes the item, typing finds one, Escape closes the list and keeps the text.
    void chooseFromList(ScreenField& combo) {
        const Control& control = *combo.placed->control;
        const std::vector<std::string_view> listed = platform::displayedItems(control);
        if (listed.empty()) {
            return;
        }
        form_driver(form_, REQ_VALIDATION);
        const std::string current = fieldText(combo);
        const std::string_view opened = platform::openedComboText(control, current);
        std::vector<std::string> names;
        std::size_t selected = 0;
        int width = 1;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            names.push_back(shownText(listed[i]));
            width = std::max(width, static_cast<int>(cellsOf(names[i])));
            if (listed[i] == opened) {
                selected = i;
            }
        }
        const CellBox place = listPlace(combo.placed->box, static_cast<int>(names.size()), width);
        ListMenu list(names, place.lines, place.columns, place.line, place.column);
        if (!list.isOpen()) {
            return;
        }
        MENU* menu = list.menu();
        set_current_item(menu, menu_items(menu)[selected]);

        std::optional<std::size_t> chosen;
        for (bool open = true; open;) {
            wrefresh(list.frame());
            const std::optional<Key> key = nextKey(list.frame());
            if (!key) {
                break; // a signal or a hang-up: the form's loop sees to it
            }
            const int code = static_cast<int>(key->code);
            if (!key->function) {
                if (code == '\r' || code == '\n') {
                    chosen = static_cast<std::size_t>(item_index(current_item(menu)));
                    open = false;
                } else if (code == kEscape || code == '\t') {
                    open = false;
                } else if (code == 0x7F || code == 0x08) {
                    menu_driver(menu, REQ_BACK_PATTERN);
                } else if (code > 0x20 && code < 0x7F) {
                    menu_driver(menu, code); // finds the next item that begins so
                }
                continue;
            }
            if (code == KEY_ENTER) {
                chosen = static_cast<std::size_t>(item_index(current_item(menu)));
                open = false;
            } else if (code == KEY_F(4) || code == KEY_RESIZE) {
                open = false;
            } else if (const int request = listRequest(code); request != 0) {
                menu_driver(menu, request);
            }
        }
        if (chosen) {
            set_field_buffer(combo.field, 0, names[*chosen].c_str());
            form_driver(form_, REQ_END_LINE);
        }
    }

    // Where a list of items as wide as width opens, in screen cells (lines counts the items
    // shown): under its box, or above it when there is more room there.
    CellBox listPlace(const CellBox& box, int items, int width) const {
        const int fieldLine = screenTop_ + box.line + 1 - top_;
        const int fieldColumn = screenLeft_ + box.column + 1 - left_;
        const int screenLines = std::max(3, getmaxy(stdscr) - 1);
        const int below = screenLines - fieldLine - 1;
        const int above = fieldLine;
        const int lines = std::max(1, std::min({items, kListLines, std::max(below, above) - 2}));
        const int columns = std::min(std::max(width + 2, box.columns), getmaxx(stdscr));
        const int line = below >= lines + 2 || below >= above
                             ? std::min(fieldLine + 1, std::max(0, screenLines - lines - 2))
                             : std::max(0, fieldLine - lines - 2);
        return {line, std::clamp(fieldColumn, 0, std::max(0, getmaxx(stdscr) - columns)), lines,
                columns};
    }

    static int listRequest(int key) {
        switch (key) {
        case KEY_DOWN:
            return REQ_DOWN_ITEM;
        case KEY_UP:
            return REQ_UP_ITEM;
        case KEY_NPAGE:
            return REQ_SCR_DPAGE;
        case KEY_PPAGE:
            return REQ_SCR_UPAGE;
        case KEY_HOME:
            return REQ_FIRST_ITEM;
        case KEY_END:
            return REQ_LAST_ITEM;
        default:
            return 0;
        }
    }

    // --- values ---------------------------------------------------------------------------

    std::string fieldText(const ScreenField& field) const {
        if (field.kind() == ControlKind::CheckBox) {
            return field.checkState;
        }
        const char* buffer = field_buffer(field.field, 0);
        const std::string text = buffer != nullptr ? buffer : "";
        if (field.kind() == ControlKind::MultiLineEdit) {
            return multiLineText(text, field.placed->box.columns);
        }
        return withoutTrailingBlanks(text);
    }

    // A field that still shows what it showed first keeps its value to the byte: the screen may
    // have shown it with question marks, or without the blanks at its end.
    void takeValues() {
        form_driver(form_, REQ_VALIDATION);
        for (ScreenField& field : fields_) {
            if (field.value == nullptr) {
                continue;
            }
            std::string text = fieldText(field);
            if (text != field.shown) {
                field.value->text = std::move(text);
            }
        }
    }

    ScreenSession& session_;
    const platform::DialogTemplate& dialog_;
    const ScreenLayout layout_;
    WINDOW* pad_ = nullptr;
    WINDOW* inside_ = nullptr;
    std::vector<ScreenField> fields_;
    std::vector<FIELD*> formFields_;
    FORM* form_ = nullptr;
    bool posted_ = false;
    ScreenField* current_ = nullptr;
    FIELD* highlighted_ = nullptr;
    bool insertMode_ = true;
    bool gone_ = false;
    int top_ = 0;
    int left_ = 0;
    int screenTop_ = 0;
    int screenLeft_ = 0;
};

} // namespace

std::optional<bool> runScreenDialog(const platform::DialogTemplate& dialog, DialogValues& values) {
    std::unique_ptr<ScreenSession> session = ScreenSession::open();
    if (!session) {
        return std::nullopt;
    }
    DialogValues edited = values;
    std::optional<bool> confirmed;
    {
        ScreenForm form(*session, dialog, edited);
        if (form.ready()) {
            confirmed = form.run();
        }
    }
    if (!confirmed) {
        return std::nullopt; // the line form takes over
    }
    if (!*confirmed) {
        if (session->signals().interruption() == 0) {
            session->closeWith("Closed without OK.");
        }
        return false;
    }
    values = std::move(edited);
    return true;
}

} // namespace stats::platform
