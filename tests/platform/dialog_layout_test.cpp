// The dialog templates on a terminal's character cells: the full-screen form shows every control
// where these boxes put it.
#include "platform/posix/dialog_layout.h"
#include "resources/cabrillo_header_dialog.h"
#include "resources/setup_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace stats::platform {
namespace {

using platform::ControlKind;

// Skips labels so that the lookup lands on the control itself, and returns nullptr when the layout
// left the control out.
const PlacedControl* placed(const ScreenLayout& layout, int id) {
    for (const PlacedControl& control : layout.controls) {
        if (control.control->id == id && control.control->kind != ControlKind::Label) {
            return &control;
        }
    }
    return nullptr;
}

// A label is found by the control it names in labelFor, not by its own id; the first match wins.
const PlacedControl* labelOf(const ScreenLayout& layout, int id) {
    for (const PlacedControl& control : layout.controls) {
        if (control.control->kind == ControlKind::Label && control.control->labelFor == id) {
            return &control;
        }
    }
    return nullptr;
}

bool overlap(const CellBox& a, const CellBox& b) {
    return a.line < b.line + b.lines && b.line < a.line + a.lines &&
           a.column < b.column + b.columns && b.column < a.column + a.columns;
}

// Rebuilds a label's text with single spaces, so the comparison below passes only if wrapping
// split at spaces and lost nothing else.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

// For both dialogs, every box must lie inside the layout, no two boxes may share a cell, and each
// wrapped label must fit its box.
TEST(DialogLayout, EveryControlHasACellsBoxOfItsOwnInsideTheDialogAndLabelsKeepTheirText) {
    for (const platform::DialogTemplate* dialog :
         {&resources::cabrilloHeaderDialog(), &resources::setupDialog()}) {
        SCOPED_TRACE(dialog->id);
        const ScreenLayout layout = layOutDialog(*dialog);
        // With its frame, the widest dialog fits an 80-column terminal.
        EXPECT_LE(layout.columns + 2, 80);
        // An index loop, so the inner loop can start at i + 1 and test each pair only once.
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const PlacedControl& control = layout.controls[i];
            SCOPED_TRACE(control.control->id);
            const CellBox& box = control.box;
            EXPECT_GE(box.line, 0);
            EXPECT_GE(box.column, 0);
            EXPECT_LE(box.line + box.lines, layout.lines);
            EXPECT_LE(box.column + box.columns, layout.columns);
            for (std::size_t j = i + 1; j < layout.controls.size(); ++j) {
                EXPECT_FALSE(overlap(box, layout.controls[j].box))
                    << layout.controls[j].control->id;
            }
            if (control.control->kind == ControlKind::Label) {
                EXPECT_EQ(joined(control.lines), std::string(control.control->text));
                // A label may have fewer text lines than its box has lines, but never more.
                EXPECT_LE(static_cast<int>(control.lines.size()), box.lines);
                for (const std::string& line : control.lines) {
                    EXPECT_LE(static_cast<int>(line.size()), box.columns) << line;
                }
            } else if (const PlacedControl* label = labelOf(layout, control.control->id)) {
                EXPECT_EQ(label->box.line, box.line); // the label stands beside its control
            }
        }
    }
}

TEST(DialogLayout, EachRowOfTheHeaderTakesOneLine) {
    const ScreenLayout layout = layOutDialog(resources::cabrilloHeaderDialog());
    const int rows[] = {1009, 1010, 1013, 1014, 1016, 1020, 1023, 1021, 1025, 1022,
                        1007, 1002, 1003, 1011, 1012, 1015, 1006, 1005, 1001};
    for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
        ASSERT_NE(placed(layout, rows[row]), nullptr) << rows[row];
        EXPECT_EQ(placed(layout, rows[row])->box.line, row) << rows[row];
        // Only id 1001 spans three lines; every other row is one line high.
        EXPECT_EQ(placed(layout, rows[row])->box.lines, rows[row] == 1001 ? 3 : 1) << rows[row];
    }
    // These controls have no row of their own and must share the line of the row named beside
    // them.
    EXPECT_EQ(placed(layout, 1008)->box.line, placed(layout, 1010)->box.line); // CLAIMED
    EXPECT_EQ(placed(layout, 1024)->box.line, placed(layout, 1013)->box.line); // LOCATION
    EXPECT_EQ(placed(layout, 1004)->box.line, 21);                             // E-MAIL
    EXPECT_EQ(placed(layout, 1)->box.line, placed(layout, 2)->box.line);       // OK, CANCEL
    EXPECT_GT(placed(layout, 1)->box.line, 21);
}

TEST(DialogLayout, SetupLeavesOutTheHiddenCheckBoxAndWrapsTheSectionLabelOnTwoLines) {
    const ScreenLayout layout = layOutDialog(resources::setupDialog());
    // A control left out of the layout gets no box at all, so placed finds nothing.
    EXPECT_EQ(placed(layout, 1015), nullptr);
    const PlacedControl* label = labelOf(layout, 1000);
    ASSERT_NE(label, nullptr);
    // Wrapping keeps the label's words as written and splits them over exactly two lines.
    EXPECT_EQ(label->lines,
              (std::vector<std::string>{"Input your UBA section", "Only forBelgian station"}));
    for (const int edit : {1001, 1000}) {
        // Strictly less means at least one empty cell separates the edit's right edge from its
        // label.
        EXPECT_LT(placed(layout, edit)->box.column + placed(layout, edit)->box.columns,
                  labelOf(layout, edit)->box.column); // the label at the right of its edit
    }
    EXPECT_LT(placed(layout, 1001)->box.line, placed(layout, 1000)->box.line);
    // The label's line plus one is its second text line, so the button must start below both.
    EXPECT_GT(placed(layout, 1)->box.line, label->box.line + 1); // the button below both lines
}

} // namespace
} // namespace stats::platform
