/*
 * Answers what every backend asks of a dialog description: which controls carry a value, how a
 * combo box lists its items and what text it opens with, and which value control has a given id.
 */
#include "platform/dialog_template.h"

#include "facts/text.h"

#include <algorithm>

namespace stats::platform {

bool carriesValue(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::MultiLineEdit ||
           kind == ControlKind::ComboBox || kind == ControlKind::CheckBox;
}

std::vector<const Control*> DialogTemplate::valueControls() const {
    std::vector<const Control*> result;
    for (const Control& control : controls) {
        if (carriesValue(control.kind)) {
            result.push_back(&control);
        }
    }
    return result;
}

std::vector<std::string_view> displayedItems(const Control& combo) {
    std::vector<std::string_view> items = combo.items;
    if (combo.sorted) {
        // The stable sort keeps items that differ only in letter case in the order the box is
        // filled.
        std::stable_sort(items.begin(), items.end(), text::lessIgnoringCase);
    }
    return items;
}

std::string_view openedComboText(const Control& combo, std::string_view value) {
    // Every item begins with the empty text, so without this return the first displayed item would
    // replace an empty value.
    if (value.empty()) {
        return value;
    }
    for (std::string_view item : displayedItems(combo)) {
        if (text::startsWithIgnoringCase(item, value)) {
            return item;
        }
    }
    return value;
}

const Control* DialogTemplate::find(int controlId) const {
    for (const Control& control : controls) {
        // A label that shares the id does not match, so it gives null.
        if (control.id == controlId && carriesValue(control.kind)) {
            return &control;
        }
    }
    return nullptr;
}

} // namespace stats::platform
