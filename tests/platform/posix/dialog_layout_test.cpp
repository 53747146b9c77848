// The dialog templates on a terminal's character cells: the full-screen form shows every control
// where these boxes put it.
#include "platform/posix/dialog_layout.h"
#include "resources/cabrillo_header_dialog.h"
#include "resources/dialog_controls.h"
#include "resources/setup_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace stats::platform {
namespace {

using platform::ControlKind;

// Returns the first laid-out control with this id that is not a label, or nullptr when the layout
// skipped the control.
const PlacedControl* placed(const ScreenLayout& layout, int id) {
    for (const PlacedControl& control : layout.controls) {
        if (control.control->id == id && control.control->kind != ControlKind::Label) {
            return &control;
        }
    }
    return nullptr;
}

// Finds a label through the id in its labelFor field; labels are never returned by placed.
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

// Joins wrapped lines with one space each, so {"a b", "c"} becomes "a b c" and can be compared
// with the label's original text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

// For each dialog, every box must lie inside the layout, no two boxes may intersect, labels must
// fit their wrapped text, and a labelled control must share a line with its label.
TEST(DialogLayout, EveryControlHasACellsBoxOfItsOwnInsideTheDialogAndLabelsKeepTheirText) {
    for (const platform::DialogTemplate* dialog :
         {&resources::cabrilloHeaderDialog(), &resources::setupDialog()}) {
        SCOPED_TRACE(dialog->id);
        const ScreenLayout layout = layOutDialog(*dialog);
        // With its frame, the widest dialog fits an 80-column terminal.
        EXPECT_LE(layout.columns + 2, 80);
        // The inner loop starts after i, so each pair of boxes is checked once.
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
                // The box may have more lines than the text, but the text never has more lines
                // than the box.
                EXPECT_LE(static_cast<int>(control.lines.size()), box.lines);
                for (const std::string& line : control.lines) {
                    EXPECT_LE(static_cast<int>(line.size()), box.columns) << line;
                }
            } else if (const PlacedControl* label = labelOf(layout, control.control->id)) {
                // A control without a label is not checked here.
                EXPECT_EQ(label->box.line, box.line); // the label stands beside its control
            }
        }
    }
}

TEST(DialogLayout, EachRowOfTheHeaderTakesOneLine) {
    const ScreenLayout layout = layOutDialog(resources::cabrilloHeaderDialog());
    const int rows[] = {STATS_HEADER_CONTEST,
                        STATS_HEADER_CALLSIGN,
                        STATS_HEADER_CATEGORY_OPERATOR,
                        STATS_HEADER_CATEGORY_BAND,
                        STATS_HEADER_CATEGORY_ASSISTED,
                        STATS_HEADER_CATEGORY_MODE,
                        STATS_HEADER_CATEGORY_OVERLAY,
                        STATS_HEADER_CATEGORY_POWER,
                        STATS_HEADER_CATEGORY_STATION,
                        STATS_HEADER_CATEGORY_TRANSMITTER,
                        STATS_HEADER_NAME,
                        STATS_HEADER_ADDRESS,
                        STATS_HEADER_ADDRESS_CITY,
                        STATS_HEADER_ADDRESS_STATE_PROVINCE,
                        STATS_HEADER_ADDRESS_POSTALCODE,
                        STATS_HEADER_ADDRESS_COUNTRY,
                        STATS_HEADER_OPERATORS,
                        STATS_HEADER_CLUB,
                        STATS_HEADER_SOAPBOX};
    for (int row = 0; row < static_cast<int>(std::size(rows)); ++row) {
        ASSERT_NE(placed(layout, rows[row]), nullptr) << rows[row];
        EXPECT_EQ(placed(layout, rows[row])->box.line, row) << rows[row];
        // Only the soapbox takes three lines; every other listed field takes one.
        EXPECT_EQ(placed(layout, rows[row])->box.lines, rows[row] == STATS_HEADER_SOAPBOX ? 3 : 1)
            << rows[row];
    }
    // The claimed field shares the callsign's line instead of taking a row of its own.
    EXPECT_EQ(placed(layout, STATS_HEADER_CLAIMED)->box.line,
              placed(layout, STATS_HEADER_CALLSIGN)->box.line); // CLAIMED
    // Likewise, the location field stands on the operator category's line.
    EXPECT_EQ(placed(layout, STATS_HEADER_LOCATION)->box.line,
              placed(layout, STATS_HEADER_CATEGORY_OPERATOR)->box.line); // LOCATION
    // The e-mail field has a fixed line, 21.
    EXPECT_EQ(placed(layout, STATS_HEADER_EMAIL)->box.line, 21);         // E-MAIL
    EXPECT_EQ(placed(layout, STATS_BUTTON_OK)->box.line,
              placed(layout, STATS_BUTTON_CANCEL)->box.line); // OK, CANCEL
    // OK and Cancel share one line, below the e-mail line.
    EXPECT_GT(placed(layout, STATS_BUTTON_OK)->box.line, 21);
}

TEST(DialogLayout, SetupLeavesOutTheHiddenCheckBoxAndWrapsTheSectionLabelOnTwoLines) {
    const ScreenLayout layout = layOutDialog(resources::setupDialog());
    // The hidden multiplier check box is not laid out at all.
    EXPECT_EQ(placed(layout, STATS_SETUP_MULTIPLIER), nullptr);
    const PlacedControl* label = labelOf(layout, STATS_SETUP_SECTION);
    ASSERT_NE(label, nullptr);
    // The label's text is split over exactly two lines, with its words unchanged.
    EXPECT_EQ(label->lines,
              (std::vector<std::string>{"Input your UBA section", "Only forBelgian station"}));
    for (const int edit : {STATS_SETUP_MODE, STATS_SETUP_SECTION}) {
        // A strict comparison leaves at least one blank cell between the edit's right edge and its
        // label.
        EXPECT_LT(placed(layout, edit)->box.column + placed(layout, edit)->box.columns,
                  labelOf(layout, edit)->box.column); // the label at the right of its edit
    }
    // The mode edit comes before the section edit.
    EXPECT_LT(placed(layout, STATS_SETUP_MODE)->box.line,
              placed(layout, STATS_SETUP_SECTION)->box.line);
    // The label's line plus one is its second text line, so the OK button must start below it.
    EXPECT_GT(placed(layout, STATS_BUTTON_OK)->box.line,
              label->box.line + 1); // the button below both lines
}

} // namespace
} // namespace stats::platform
