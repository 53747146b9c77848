// The form never changes a disabled control and never shows a hidden one, as the operator could
// not reach them in a window either. Plain lines only: it must work on any terminal, and nothing
// of the host's screen handling is assumed.
#include "platform/posix/terminal_form.h"

#include "facts/text.h"
#include "platform/posix/dialog_text.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace stats::platform {
namespace {

using platform::Control;
using platform::ControlKind;

// Only showList uses the screen width and the indent: a list gets (80 - 4) / cell columns, and at
// least one.
constexpr std::size_t kScreenWidth = 80;
// A longer label is still printed whole; it only stops widening the label column that every row
// shares.
constexpr std::size_t kMaxLabelWidth = 24;
constexpr std::size_t kListIndent = 4;
constexpr std::string_view kLineBreak = "\r\n"; // as a Windows multi-line edit joins its lines

// One shown row for each visible control that has a value; text points into the vector handed to
// Form, so that vector must not be resized while the form lives.
struct Field {
    const Control* control;
    std::string label;
    std::string* text; // in the form's own copy of the values
    int number;        // what the operator types to change it; 0 when it is fixed
};

using text::trim;

// Cursor and function keys reach a terminal in line mode as escape sequences (ESC [ ... final, or
// ESC O final): they are dropped from the line. Any other ESC is the Escape key, which closes the
// form: then nothing is returned.
std::optional<std::string> withoutKeySequences(std::string_view line) {
    constexpr char kEscape = '\x1b';
    std::string kept;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != kEscape) {
            kept += line[i];
            continue;
        }
        // A lone ESC at the very end of the line has no introducer, so it counts as the Escape
        // key.
        const char introducer = i + 1 < line.size() ? line[i + 1] : '\0';
        std::size_t end = i + 2;
        if (introducer == '[') {
            // Bytes 0x20 to 0x3F are skipped; e.g. ESC [ 1 ; 5 C steps over '1', ';' and '5' and
            // stops at 'C'. For ESC O, end stays on the byte right after the 'O', which must
            // itself be the final byte.
            while (end < line.size() && line[end] >= 0x20 && line[end] <= 0x3F) {
                ++end; // parameters and intermediates
            }
        } else if (introducer != 'O') {
            return std::nullopt;
        }
        // The sequence must end in a final byte from 0x40 to 0x7E; one cut off, such as ESC [ at
        // the line's end, is taken as Escape and closes the form.
        if (end >= line.size() || line[end] < 0x40 || line[end] > 0x7E) {
            return std::nullopt;
        }
        // i lands on the final byte and the loop's ++i moves past it, so the whole sequence is
        // dropped.
        i = end;
    }
    return kept;
}

// The number of a list item, or 0 when the text is not one.
std::size_t itemNumber(std::string_view text, std::size_t itemCount) {
    text = trim(text);
    // More than three characters is refused before stoul, so the conversion can neither throw nor
    // overflow; a sign or a blank inside fails the digit test.
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return 0;
    }
    const std::size_t number = std::stoul(std::string(text));
    // Zero stays 0, and e.g. "7" for a list of five items also gives 0, so callers treat it as no
    // number.
    return number <= itemCount ? number : 0;
}

// Fills with blanks up to width; text already as wide or wider comes back unchanged, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// Edits go straight into the value texts through each Field's pointer; whether they are kept is
// decided by runTerminalForm.
class Form {
  public:
    Form(Terminal& terminal, const platform::DialogTemplate& dialog, DialogValues& values)
        : terminal_(terminal), dialog_(dialog) {
        // Numbers 1, 2, 3 ... go to enabled fields only, in the order of valueControls; a disabled
        // control keeps 0 and uses up no number.
        int number = 0;
        for (const Control* control : dialog.valueControls()) {
            const auto value = std::find_if(values.begin(), values.end(), [&](const auto& v) {
                return v.controlId == control->id;
            });
            // A control that has no entry in values is skipped as well, so the form shows only
            // what it can write back.
            if (control->hidden || value == values.end()) {
                continue;
            }
            const int fieldNumber = control->disabled ? 0 : ++number;
            fields_.push_back({control, labelOf(dialog, *control), &value->text, fieldNumber});
            // The widest label, up to 24, sets the label column; e.g. labels of 5 and 30
            // characters give 24.
            labelWidth_ =
                std::max(labelWidth_, std::min(fields_.back().label.size(), kMaxLabelWidth));
        }
        // The highest field number: typed numbers above it are refused, and the closing prompt
        // offers 1 to it.
        lastNumber_ = number;
    }

    // First walks every enabled field once, in order; then it keeps showing the whole form and
    // asking for OK, Cancel or a field number until one of the first two is chosen or the input is
    // closed.
    bool run() {
        showForm();
        terminal_.write(
            "Enter keeps a value, typing replaces it, a lone \".\" empties it; Esc and\n"
            "Enter, or Ctrl-D, closes the form without OK.\n\n");
        for (Field& field : fields_) {
            // A close during the first walk ends the form at once, as Cancel.
            if (field.number != 0 && !edit(field)) {
                return false;
            }
        }
        for (;;) {
            terminal_.write("\n");
            showForm();
            const std::optional<std::string> answer = ask(closingPrompt());
            if (!answer) {
                return false;
            }
            const std::string choice = text::lowerCase(trim(*answer));
            // The answer is compared after lowercasing, so "OK" works, and Enter alone also
            // accepts.
            if (choice.empty() || choice == "o" || choice == "ok") {
                return true;
            }
            if (choice == "c" || choice == "cancel") {
                return false;
            }
            const std::size_t number = itemNumber(choice, static_cast<std::size_t>(lastNumber_));
            // The number != 0 test keeps an unknown answer (0) from matching a fixed field, whose
            // number is 0 as well.
            const auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) {
                return number != 0 && f.number == static_cast<int>(number);
            });
            if (field == fields_.end()) {
                // An unknown answer only prints this hint; the loop then shows the form again.
                terminal_.write("Please answer with Enter, c or a field's number.\n");
            } else if (!edit(*field)) {
                return false;
            }
        }
    }

  private:
    // The operator's line; nothing when the operator closed the form (Esc, Ctrl-D, hang-up).
    std::optional<std::string> ask(const std::string& prompt) {
        // A line holding a bare ESC becomes nothing, as a closed input does; cursor and function
        // key sequences are removed before the caller sees the text.
        terminal_.write(prompt);
        const std::optional<std::string> line = terminal_.readLine();
        return line ? withoutKeySequences(*line) : std::nullopt;
    }

    std::string buttonText(int id, std::string_view fallback) const {
        for (const Control& control : dialog_.controls) {
            if (control.id == id && (control.kind == ControlKind::PushButton ||
                                     control.kind == ControlKind::DefaultPushButton)) {
                return std::string(control.text);
            }
        }
        return std::string(fallback);
    }

    std::string closingPrompt() const {
        // Ids 1 and 2 are the ones Windows gives OK and Cancel; without a Cancel button the text
        // reads "close without" followed by the OK button's text.
        const std::string ok = buttonText(1, "OK");
        return "Enter = " + ok + ", c = " + buttonText(2, "close without " + ok) +
               (lastNumber_ > 0 ? ", 1-" + std::to_string(lastNumber_) + " = change a field" : "") +
               ": ";
    }

    void showForm() {
        // The underline has one '=' for each byte of the printed caption.
        const std::string caption = printable(trim(dialog_.caption));
        terminal_.write(caption + "\n" + std::string(caption.size(), '=') + "\n");
        for (const Field& field : fields_) {
            const std::string number = field.number != 0 ? std::to_string(field.number) : "";
            // The number right-aligned in two columns, two blanks and the label, padded to 4 +
            // labelWidth_, then two blanks; e.g. field 3 "Call" with labelWidth_ 10 gives " 3
            // Call" padded to 14 characters, 16 in all. A label longer than the column pushes its
            // value to the right.
            std::string head =
                padded(std::string(2 - std::min<std::size_t>(number.size(), 2), ' ') + number +
                           "  " + field.label,
                       4 + labelWidth_) +
                "  ";
            const std::string fixed = field.number == 0 ? "  (fixed)" : "";
            if (field.control->kind == ControlKind::CheckBox) {
                terminal_.write(head + checkMark(*field.text) + fixed + "\n");
                continue;
            }
            const std::vector<std::string_view> lines = linesOf(*field.text);
            terminal_.write(head + printable(lines.front()) + fixed + "\n");
            // Each further line of a multi-line value is indented by the head's width, so it lines
            // up under the first line.
            for (std::size_t i = 1; i < lines.size(); ++i) {
                terminal_.write(std::string(head.size(), ' ') + printable(lines[i]) + "\n");
            }
        }
    }

    static std::string checkMark(std::string_view state) {
        // "1" shows as checked and "2" as the third state; any other text shows as unchecked.
        return state == "1" ? "[x]" : state == "2" ? "[-]" : "[ ]";
    }

    bool edit(Field& field) {
        // Each editor returns false only when the operator closed the form; any other kind of
        // control is edited as one line of text.
        switch (field.control->kind) {
        case ControlKind::ComboBox:
            return editCombo(field);
        case ControlKind::MultiLineEdit:
            return editLines(field);
        case ControlKind::CheckBox:
            return editCheck(field);
        default:
            return editLine(field);
        }
    }

    bool editLine(Field& field) {
        const std::optional<std::string> line =
            ask(field.label + " [" + printable(*field.text) + "]: ");
        if (!line) {
            return false;
        }
        // An empty line keeps the value; a typed one replaces it exactly as typed, with no
        // trimming.
        if (*line == ".") {
            field.text->clear();
        } else if (!line->empty()) {
            *field.text = *line;
        }
        return true;
    }

    bool editCombo(Field& field) {
        const std::vector<std::string_view> items = platform::displayedItems(*field.control);
        showList(field.label, items);
        const std::optional<std::string> line =
            ask(field.label + " [" + printable(*field.text) + "]: ");
        if (!line) {
            return false;
        }
        // A number within the list picks that item, so typing "2" into a list of two or more items
        // stores the second item, while with a single item "2" is stored as typed.
        if (const std::size_t number = itemNumber(*line, items.size()); number != 0) {
            *field.text = items[number - 1];
        } else if (*line == ".") {
            field.text->clear();
        } else if (!line->empty()) {
            *field.text = *line; // a drop-down combo box takes any typed value
        }
        return true;
    }

    void showList(const std::string& label, const std::vector<std::string_view>& items) {
        // Each cell fits the widest item: the number's width, a blank, the item and two blanks of
        // gap; e.g. twelve items with the widest of 8 bytes give 2 + 1 + 8 + 2 = 13, so 76 / 13 =
        // 5 columns.
        const std::size_t numberWidth = std::to_string(items.size()).size();
        std::size_t cell = 0;
        for (std::string_view item : items) {
            cell = std::max(cell, numberWidth + 1 + item.size() + 2);
        }
        const std::size_t columns = std::max<std::size_t>(1, (kScreenWidth - kListIndent) / cell);
        std::string text = label + ": a number picks an item, or type any value\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            std::string entry =
                std::string(numberWidth - number.size(), ' ') + number + " " + printable(items[i]);
            // A row starts with the indent when i is a multiple of columns; the last entry of a
            // row, or of the list, ends the line without padding.
            const bool lastInRow = (i + 1) % columns == 0 || i + 1 == items.size();
            text += (i % columns == 0 ? std::string(kListIndent, ' ') : "") +
                    (lastInRow ? entry + "\n" : padded(entry, cell));
        }
        terminal_.write(text);
    }

    bool editLines(Field& field) {
        terminal_.write(field.label + " now:" + (field.text->empty() ? " (empty)" : "") + "\n");
        for (std::string_view line :
             field.text->empty() ? std::vector<std::string_view>() : linesOf(*field.text)) {
            terminal_.write("  | " + printable(line) + "\n");
        }
        std::optional<std::string> line =
            ask(field.label + " (Enter keeps; or type lines, a lone \".\" ends them): ");
        if (!line) {
            return false;
        }
        // Enter at the first prompt keeps the old text; a lone "." as the first line stores an
        // empty text, because the loop body never runs.
        if (line->empty()) {
            return true;
        }
        std::string text;
        // Lines are collected until a lone "."; a close at any continuation prompt drops every
        // line typed so far and cancels the form.
        for (bool first = true; *line != "."; first = false) {
            // Typing a, b and then "." stores "a\r\nb".
            text += (first ? "" : std::string(kLineBreak)) + *line;
            line = ask("  > ");
            if (!line) {
                return false;
            }
        }
        *field.text = text;
        return true;
    }

    bool editCheck(Field& field) {
        const std::optional<std::string> line =
            ask(field.label + " " + checkMark(*field.text) + " (y/n): ");
        if (!line) {
            return false;
        }
        // Only y, yes, n and no change the box, in any letter case; anything else, Enter included,
        // keeps it, so a third state "2" can only be kept or replaced.
        const std::string answer = text::lowerCase(trim(*line));
        if (answer == "y" || answer == "yes") {
            *field.text = "1";
        } else if (answer == "n" || answer == "no") {
            *field.text = "0";
        }
        return true;
    }

    // References: the terminal and the template must outlive the form.
    Terminal& terminal_;
    const platform::DialogTemplate& dialog_;
    std::vector<Field> fields_;
    std::size_t labelWidth_ = 0;
    int lastNumber_ = 0;
};

} // namespace

bool runTerminalForm(Terminal& terminal, const platform::DialogTemplate& dialog,
                     DialogValues& values) {
    // The copy is what the Field pointers point into; nothing resizes it while the form runs.
    DialogValues edited = values;
    if (!Form(terminal, dialog, edited).run()) {
        terminal.write("Closed without OK.\n\n");
        return false;
    }
    terminal.write("\n");
    // values takes every change in one step, only after OK.
    values = std::move(edited);
    return true;
}

} // namespace stats::platform
