// Template 101: the Cabrillo header, one row per header field, labels at the left.
#include "resources/cabrillo_header_dialog.h"

#include "facts/section_table.h"
#include "resources/dialog_controls.h"

namespace stats::resources {
namespace {

constexpr int kLabelX = 7;
// The default label width, 112 - 7 - 4 = 101, leaves a 4-unit gap before the field.
constexpr int kFieldX = 112;
constexpr int kFieldWidth = 96;
// The right column holds CLAIMED and LOCATION. Its labels are 44 wide (214 + 44 = 258, 4 before
// the field at 262), and its fields end at 262 + 64 = 326, 8 inside the dialog width of 334.
constexpr int kRightLabelX = 214;
constexpr int kRightFieldX = 262;
constexpr int kRightFieldWidth = 64;
constexpr int kRowHeight = 15;
constexpr int kTop = 7;
constexpr int kListHeight = 120; // a combo box's rectangle includes its drop-down list

// Row 0 starts at y 7, row 3 at 7 + 3 * 15 = 52.
int rowY(int row) {
    return kTop + row * kRowHeight;
}

Control label(std::string_view text, int row, int forId, bool disabled = false, int x = kLabelX,
              int width = kFieldX - kLabelX - 4) {
    // A label is never read back, so its id is -1. labelFor ties it to its field, and it sits 2
    // units below the row top so that the 8-high text lines up with the 12-high edit.
    return {.id = -1,
            .kind = ControlKind::Label,
            .text = text,
            .rect = {x, rowY(row) + 2, width, 8},
            .disabled = disabled,
            .labelFor = forId};
}

Control edit(int id, int row, int x = kFieldX, int width = kFieldWidth) {
    return {.id = id, .kind = ControlKind::Edit, .rect = {x, rowY(row), width, 12}};
}

Control combo(int id, int row, std::vector<std::string_view> items, bool sorted = false,
              bool disabled = false, int x = kFieldX, int width = kFieldWidth) {
    return {.id = id,
            .kind = ControlKind::ComboBox,
            .rect = {x, rowY(row), width, kListHeight},
            .items = std::move(items),
            .sorted = sorted,
            .disabled = disabled};
}

std::vector<std::string_view> locations() {
    // "DX" and "--/--" come first, ahead of the sections.
    std::vector<std::string_view> items{"DX", "--/--"};
    items.insert(items.end(), SectionTable.begin(),
                 SectionTable.begin() + kThreeLetterSectionCount); // all but RK and SE
    return items;
}

DialogTemplate build() {
    // The height starts at 0 and is set from the button row once every row is placed.
    DialogTemplate t{STATS_DIALOG_CABRILLO_HEADER,
                     "UBA Spring Contest ",
                     "MS Sans Serif",
                     8,
                     {0, 0, 334, 0},
                     {}};
    auto& c = t.controls;
    int row = 0;
    c.push_back(label("CONTEST", row, STATS_HEADER_CONTEST));
    c.push_back(edit(STATS_HEADER_CONTEST, row++));
    c.push_back(label("CALLSIGN", row, STATS_HEADER_CALLSIGN));
    c.push_back(edit(STATS_HEADER_CALLSIGN, row));
    // CLAIMED shares the CALLSIGN row: only the last control of a row advances the row, with
    // row++.
    c.push_back(label("CLAIMED", row, STATS_HEADER_CLAIMED, false, kRightLabelX, 44));
    c.push_back(edit(STATS_HEADER_CLAIMED, row++, kRightFieldX, kRightFieldWidth));
    c.push_back(label("CATEGORY-OPERATOR", row, STATS_HEADER_CATEGORY_OPERATOR));
    c.push_back(combo(STATS_HEADER_CATEGORY_OPERATOR, row, {"SINGLE-OP", "MULTI-ONE", "CHECKLOG"}));
    c.push_back(label("LOCATION", row, STATS_HEADER_LOCATION, false, kRightLabelX, 44));
    c.push_back(combo(STATS_HEADER_LOCATION, row++, locations(), false, false, kRightFieldX,
                      kRightFieldWidth));
    c.push_back(label("CATEGORY-BAND", row, STATS_HEADER_CATEGORY_BAND));
    c.push_back(
        combo(STATS_HEADER_CATEGORY_BAND, row++, {"ALL BANDS", "80M", "40M", "20M", "15M", "10M"}));
    // The ASSISTED, STATION and TRANSMITTER rows are disabled in both their label and their combo
    // box.
    c.push_back(label("CATEGORY-ASSISTED", row, STATS_HEADER_CATEGORY_ASSISTED, true));
    c.push_back(
        combo(STATS_HEADER_CATEGORY_ASSISTED, row++, {"ASSISTED", "NON-ASSISTED"}, false, true));
    c.push_back(label("CATEGORY-MODE", row, STATS_HEADER_CATEGORY_MODE));
    c.push_back(edit(STATS_HEADER_CATEGORY_MODE, row++));
    c.push_back(label("CATEGORY-OVERLAY", row, STATS_HEADER_CATEGORY_OVERLAY));
    // A sorted box (CBS_SORT) orders its items itself, whatever the order given here.
    c.push_back(combo(STATS_HEADER_CATEGORY_OVERLAY, row++,
                      {"6-HOURS", "12-HOURS", "24-HOURS", "ON3"}, true));
    c.push_back(label("CATEGORY-POWER", row, STATS_HEADER_CATEGORY_POWER));
    c.push_back(combo(STATS_HEADER_CATEGORY_POWER, row++, {"HIGH", "LOW", "QRP"}, true));
    c.push_back(label("CATEGORY-STATION", row, STATS_HEADER_CATEGORY_STATION, true));
    c.push_back(combo(STATS_HEADER_CATEGORY_STATION, row++,
                      {"FIXED", "MOBILE", "PORTABLE", "ROVER", "EXPEDITION", "HQ", "SCHOOL"}, true,
                      true));
    c.push_back(label("CATEGORY-TRANSMITTER", row, STATS_HEADER_CATEGORY_TRANSMITTER, true));
    c.push_back(
        combo(STATS_HEADER_CATEGORY_TRANSMITTER, row++, {"ONE", "TWO", "UNLIMITED"}, true, true));
    // Each of these takes a full row 214 wide; 112 + 214 = 326 matches the right column's right
    // edge.
    const std::pair<int, std::string_view> plainEdits[] = {
        {STATS_HEADER_NAME, "NAME"},
        {STATS_HEADER_ADDRESS, "ADDRESS"},
        {STATS_HEADER_ADDRESS_CITY, "ADDRESS-CITY"},
        {STATS_HEADER_ADDRESS_STATE_PROVINCE, "ADDRESS-STATE-PROVINCE"},
        {STATS_HEADER_ADDRESS_POSTALCODE, "ADDRESS-POSTALCODE"},
        {STATS_HEADER_ADDRESS_COUNTRY, "ADDRESS-COUNTRY"},
        {STATS_HEADER_OPERATORS, "OPERATORS"},
        {STATS_HEADER_CLUB, "CLUB"}};
    for (const auto& [id, text] : plainEdits) {
        c.push_back(label(text, row, id));
        c.push_back(edit(id, row++, kFieldX, 214));
    }
    c.push_back(label("SOAPBOX", row, STATS_HEADER_SOAPBOX));
    c.push_back({.id = STATS_HEADER_SOAPBOX,
                 .kind = ControlKind::MultiLineEdit,
                 .rect = {kFieldX, rowY(row), 214, 40}});
    // The 40-high soapbox spans about three 15-unit rows, so E-MAIL goes three rows down.
    row += 3;
    c.push_back(label("E-MAIL", row, STATS_HEADER_EMAIL));
    c.push_back(edit(STATS_HEADER_EMAIL, row++, kFieldX, 214));
    // With E-MAIL on row 21, row is 22 here, so buttonY = 7 + 22 * 15 + 6 = 343. OK sits at 112
    // and CANCEL 10 units after its 50-wide box.
    const int buttonY = rowY(row) + 6;
    c.push_back({.id = STATS_BUTTON_OK,
                 .kind = ControlKind::PushButton,
                 .text = "OK",
                 .rect = {112, buttonY, 50, 14}});
    c.push_back({.id = STATS_BUTTON_CANCEL,
                 .kind = ControlKind::PushButton,
                 .text = "CANCEL",
                 .rect = {172, buttonY, 50, 14}});
    // The bottom margin of 7 matches kTop: 343 + 14 + 7 = 364.
    t.rect.height = buttonY + 14 + 7;
    return t;
}

} // namespace

const DialogTemplate& cabrilloHeaderDialog() {
    // The template is built once, on the first call; the static keeps it, and so the returned
    // reference, alive until the program ends.
    static const DialogTemplate dialog = build();
    return dialog;
}

} // namespace stats::resources
