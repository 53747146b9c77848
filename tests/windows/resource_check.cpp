/*
 * Creates both dialog templates from the DLL's resources as Unicode dialogs with a procedure that
 * handles nothing, then compares the live windows with the descriptions in resources/.
 * checkTemplate walks the dialog's child windows in step with the described controls, and
 * checkControl compares each pair: class, id, text, masked style bits, enabled and visible state,
 * and position converted from dialog units. One Checker per template prints each mismatch to
 * standard error with the template id and counts it. checkDialogResources adds up both counts and
 * turns the sum into exit code 0 or 1.
 */
#include "platform/dialog_template.h"
#include "resources/cabrillo_header_dialog.h"
#include "resources/setup_dialog.h"
#include "tests/windows/host_modes.h"

#include <cstdio>
#include <string>

namespace stats::wintest {
namespace {

using platform::Control;
using platform::ControlKind;

std::wstring wide(std::string_view utf8) {
    // Sized to the UTF-8 byte count, which is always enough because no UTF-8 sequence yields more
    // UTF-16 units than it has bytes; a failed conversion leaves the string empty.
    std::wstring result(utf8.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           result.data(), static_cast<int>(result.size()));
    result.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return result;
}

std::wstring windowText(HWND window) {
    // The extra unit holds the terminating null that GetWindowTextW writes; the resize then drops
    // it and keeps only the copied characters.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Only style bits inside styleMask are compared. For Edit the mask is ES_MULTILINE|WS_TABSTOP and
// the wanted value is WS_TABSTOP: a single-line edit that is a tab stop, with every other bit
// free.
struct Expected {
    const char* windowClass;
    LONG styleMask;
    LONG style;
};

Expected expectedFor(const Control& c) {
    switch (c.kind) {
    case ControlKind::Label:
        return {"Static", SS_TYPEMASK, SS_LEFT};
    case ControlKind::Edit:
        return {"Edit", ES_MULTILINE | WS_TABSTOP, WS_TABSTOP};
    case ControlKind::MultiLineEdit:
        return {"Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
                ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::ComboBox:
        // 0x3 covers the combo type bits, so CBS_DROPDOWNLIST (3) fails against CBS_DROPDOWN (2),
        // and CBS_SORT must match the description's sorted flag.
        return {"ComboBox", 0x3 | CBS_SORT | WS_TABSTOP,
                CBS_DROPDOWN | (c.sorted ? CBS_SORT : 0) | WS_TABSTOP};
    case ControlKind::CheckBox:
        return {"Button", BS_TYPEMASK | WS_TABSTOP, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::PushButton:
        return {"Button", BS_TYPEMASK | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::DefaultPushButton:
        return {"Button", BS_TYPEMASK | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_TABSTOP};
    }
    // Class "?" matches no real window class, so a kind left out of the switch shows up as a class
    // mismatch.
    return {"?", 0, 0};
}

class Checker {
  public:
    explicit Checker(int templateId) : templateId_(templateId) {}

    void expect(bool condition, const std::string& what) {
        if (!condition) {
            std::fprintf(stderr, "template %d: %s\n", templateId_, what.c_str());
            ++failures_;
        }
    }
    int failures() const { return failures_; }

  private:
    int templateId_;
    int failures_ = 0;
};

// Returning FALSE leaves every message to default dialog processing, so the windows are exactly
// what the template builds.
INT_PTR CALLBACK inertProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Pixels of a rectangle in dialog units, converted the way the dialog places its controls:
// position and size each on their own (converting the right edge would round differently).
RECT dialogUnits(HWND dialog, const platform::Rect& r) {
    RECT units{r.x, r.y, r.width, r.height};
    MapDialogRect(dialog, &units);
    return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
}

void checkControl(Checker& check, HWND dialog, HWND child, const Control& c, int index) {
    const std::string where = "control " + std::to_string(index) + " (id " + std::to_string(c.id) +
                              ", \"" + std::string(c.text) + "\")";
    const Expected expected = expectedFor(c);
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    check.expect(lstrcmpiA(className, expected.windowClass) == 0,
                 where + ": class " + className + ", not " + expected.windowClass);
    // Only the low 16 bits are compared, so -1 on one side and 0xFFFF on the other count as equal.
    check.expect((GetDlgCtrlID(child) & 0xFFFF) == (c.id & 0xFFFF), where + ": wrong id");
    // Text is compared only for kinds that carry no value; the text of value-carrying controls is
    // not checked.
    if (!platform::carriesValue(c.kind)) {
        check.expect(windowText(child) == wide(c.text), where + ": wrong text");
    }
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    check.expect((style & expected.styleMask) == expected.style, where + ": wrong style");
    check.expect(((style & WS_DISABLED) != 0) == c.disabled, where + ": wrong enabled state");
    check.expect(((style & WS_VISIBLE) != 0) == !c.hidden, where + ": wrong visibility");
    RECT actual{};
    GetWindowRect(child, &actual);
    // Converts both corners of the rectangle from screen coordinates to the dialog's client
    // coordinates, so they can be compared with the converted description.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
    const RECT wanted = dialogUnits(dialog, c.rect);
    // A combo box's window is its edit part; the described height includes the list.
    const bool heightMatters = c.kind != ControlKind::ComboBox;
    check.expect(actual.left == wanted.left && actual.top == wanted.top &&
                     actual.right == wanted.right &&
                     (!heightMatters || actual.bottom == wanted.bottom),
                 where + ": wrong place or size");
}

int checkTemplate(HMODULE plugin, const platform::DialogTemplate& description) {
    Checker check(description.id);
    // Created as the plug-in creates it: a Unicode dialog (see platform/win32/modal_dialog.cpp).
    HWND dialog =
        CreateDialogParamW(plugin, MAKEINTRESOURCEW(description.id), nullptr, &inertProcedure, 0);
    if (dialog == nullptr) {
        // Without a window nothing else can be checked, so the template counts one failure and
        // stops here.
        check.expect(false, "not in the DLL's resources");
        return check.failures();
    }
    check.expect(windowText(dialog) == wide(description.caption), "wrong caption");
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    check.expect(std::string(font.lfFaceName) == description.font,
                 std::string("font ") + font.lfFaceName);
    RECT client{};
    GetClientRect(dialog, &client);
    // The client area starts at 0,0, so only its right and bottom are compared with the template's
    // size converted from dialog units.
    const RECT size = dialogUnits(dialog, {0, 0, description.rect.width, description.rect.height});
    check.expect(client.right == size.right && client.bottom == size.bottom, "wrong size");

    // The next-window chain follows creation order, which is template order, so the nth child is
    // paired with the nth described control.
    HWND child = GetWindow(dialog, GW_CHILD);
    int index = 0;
    for (const Control& control : description.controls) {
        if (child == nullptr) {
            check.expect(false, "fewer controls than described");
            break;
        }
        checkControl(check, dialog, child, control, index++);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // After the loop breaks early, child is null, so a short dialog is reported once and never
    // also as having too many controls.
    check.expect(child == nullptr, "more controls than described");
    DestroyWindow(dialog);
    return check.failures();
}

} // namespace

int checkDialogResources(HMODULE plugin) {
    // Both templates are checked even when the first fails, so a single run reports every
    // mismatch.
    const int failures = checkTemplate(plugin, resources::cabrilloHeaderDialog()) +
                         checkTemplate(plugin, resources::setupDialog());
    std::printf("dialog templates checked, %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}

} // namespace stats::wintest
