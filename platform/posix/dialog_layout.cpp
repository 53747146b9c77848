/*
 * Maps dialog units to terminal cells: each visible control gets a cell box from its rectangle,
 * the screen grows to hold every box, and labels are then wrapped into their boxes, which may
 * widen or lengthen them.
 */
#include "platform/posix/dialog_layout.h"

#include "platform/posix/dialog_text.h"

#include <algorithm>

namespace stats::platform {
namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kUnitsPerLine = 15;
constexpr int kHalfUnitsPerColumn = 9; // 4.5 units, counted in halves to stay with whole numbers

int nearestColumn(int x) {
    // Rounds to the nearest 4.5-unit column: x=10 gives (20+4)/9 = 2, and x=7 gives (14+4)/9 = 2.
    return (2 * x + kHalfUnitsPerColumn / 2) / kHalfUnitsPerColumn;
}

// The line of a control's first line of text: the one that holds the middle of its top 14 units.
// A combo box's rectangle includes its list, and a label may hold several lines of text.
int firstLine(const Control& control) {
    return (control.rect.y + std::min(control.rect.height, kUnitsPerLine - 1) / 2) / kUnitsPerLine;
}

int lineCount(const Control& control) {
    if (control.kind == ControlKind::Label || control.kind == ControlKind::MultiLineEdit) {
        // Rounds up: a height of 30 gives 2 lines, a height of 0 still gives 1.
        return std::max(1, (control.rect.height + kUnitsPerLine - 1) / kUnitsPerLine);
    }
    return 1;
}

void wrapLabel(PlacedControl& label, int dialogColumns) {
    CellBox& box = label.box;
    label.lines = wrapWords(label.control->text, static_cast<std::size_t>(box.columns));
    // Widens one column at a time while the text needs more lines than the box has and the box
    // ends short of the dialog's right edge.
    while (static_cast<int>(label.lines.size()) > box.lines &&
           box.column + box.columns < dialogColumns) {
        ++box.columns;
        label.lines = wrapWords(label.control->text, static_cast<std::size_t>(box.columns));
    }
    // Only after widening stops does the box grow down to the lines the text still needs.
    box.lines = std::max(box.lines, static_cast<int>(label.lines.size()));
    for (const std::string& line : label.lines) {
        // A single word wider than the box widens it.
        box.columns = std::max(box.columns, static_cast<int>(cellsOf(line)));
    }
}

} // namespace

ScreenLayout layOutDialog(const platform::DialogTemplate& dialog) {
    ScreenLayout layout;
    layout.columns = nearestColumn(dialog.rect.width);
    layout.lines = (dialog.rect.height + kUnitsPerLine / 2) / kUnitsPerLine;
    for (const Control& control : dialog.controls) {
        if (control.hidden) {
            continue;
        }
        CellBox box;
        box.line = firstLine(control);
        box.column = nearestColumn(control.rect.x);
        // At least one column, even when rounding makes start and end equal.
        box.columns = std::max(1, nearestColumn(control.rect.x + control.rect.width) - box.column);
        box.lines = lineCount(control);
        layout.controls.push_back({&control, box, {}});
        layout.columns = std::max(layout.columns, box.column + box.columns);
    }
    // Labels are wrapped in a second pass because wrapLabel needs the dialog width that the first
    // pass widened.
    for (PlacedControl& placed : layout.controls) {
        if (placed.control->kind == ControlKind::Label) {
            wrapLabel(placed, layout.columns);
        }
        layout.columns = std::max(layout.columns, placed.box.column + placed.box.columns);
        layout.lines = std::max(layout.lines, placed.box.line + placed.box.lines);
    }
    return layout;
}

} // namespace stats::platform
