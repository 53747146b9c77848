#pragma once

#include "platform/dialog_template.h"

#include <string>
#include <vector>

// A dialog template placed on the character cells of a terminal. A cell is 4.5 dialog units wide,
// so that the widest dialog fits an 80-column terminal with its frame, and 15 units high, the
// distance between two rows of controls, so that each row of controls takes one line.
namespace stats::platform {

struct CellBox {
    int line = 0;
    int column = 0;
    int lines = 1;
    int columns = 0;
};

struct PlacedControl {
    const platform::Control* control;
    CellBox box;                    // a combo box: its closed box, without the list
    std::vector<std::string> lines; // a label: its text as wrapped into the box
};

struct ScreenLayout {
    int lines = 0;
    int columns = 0;
    std::vector<PlacedControl> controls; // the visible controls, in template order
};

// Every control keeps its place relative to the others. A label's text is wrapped at blanks into
// its box; when that takes more lines than the box has, the box grows to the right (as far as the
// dialog reaches) rather than cut the text, and only then downwards.
ScreenLayout layOutDialog(const platform::DialogTemplate& dialog);

} // namespace stats::platform
