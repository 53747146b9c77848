// Template 104: the setup dialog, two edits with their labels at the right, the check box of the
// published rules, and a hidden check box.
#include "resources/setup_dialog.h"

#include "resources/dialog_controls.h"

namespace stats::resources {
namespace {

DialogTemplate build() {
    DialogTemplate t{
        STATS_DIALOG_SETUP, "Setup UBA Spring Contestt", "MS Shell Dlg", 8, {0, 0, 196, 110}, {}};
    auto& c = t.controls;
    // "ОК" is written with the Cyrillic letters O and K (UTF-8 here; each backend converts).
    c.push_back({.id = STATS_BUTTON_OK,
                 .kind = ControlKind::DefaultPushButton,
                 .text = "\xD0\x9E\xD0\x9A",
                 .rect = {73, 88, 50, 14}});
    c.push_back({.id = STATS_SETUP_MULTIPLIER,
                 .kind = ControlKind::CheckBox,
                 .text = "  Use window Multiplier",
                 .rect = {7, 7, 120, 10},
                 .disabled = true,
                 .hidden = true});
    c.push_back({.id = STATS_SETUP_MODE, .kind = ControlKind::Edit, .rect = {7, 22, 40, 13}});
    c.push_back({.id = -1,
                 .kind = ControlKind::Label,
                 .text = "Input mode (CW or SSB)",
                 .rect = {53, 24, 136, 8},
                 .labelFor = STATS_SETUP_MODE});
    c.push_back({.id = STATS_SETUP_SECTION, .kind = ControlKind::Edit, .rect = {7, 42, 40, 13}});
    c.push_back({.id = -1,
                 .kind = ControlKind::Label,
                 .text = "Input your UBA section Only forBelgian station",
                 .rect = {53, 42, 100, 18},
                 .labelFor = STATS_SETUP_SECTION});
    // Below the section's two-line label and above OK, a row of its own in the terminal too.
    c.push_back({.id = STATS_SETUP_PUBLISHED_RULES,
                 .kind = ControlKind::CheckBox,
                 .text = "Score by the published rules (2024)",
                 .rect = {7, 72, 182, 10}});
    return t;
}

} // namespace

const DialogTemplate& setupDialog() {
    static const DialogTemplate dialog = build();
    return dialog;
}

} // namespace stats::resources
