/*
 * Turns the header of a Cabrillo log into texts for the plug-in's header form and puts them into
 * the plug-in's dialog. headerFieldsOf reads the category words, the single-valued tags, the
 * ADDRESS lines and the SOAPBOX lines into pairs of control id and text. HeaderForm keeps one text
 * per control, and a later set replaces an earlier one. fillHeaderDialog writes the form into the
 * dialog and, unless confirming, shows the terminal form and copies its values back.
 */
#include "host/header_form.h"

#include "facts/text.h"
#include "host/portable_call.h"
#include "platform/dialog_template.h"
#include "platform/modal_dialog.h"
#include "resources/cabrillo_header_dialog.h"

#include <algorithm>
#include <array>

namespace ubaspring {
namespace {

struct TagControl {
    std::string_view tag;
    int controlId;
};

// In headerFieldsOf these come after the words of CATEGORY and CATEGORY-OPERATOR, so through
// setAll an explicit CATEGORY-BAND, -POWER or -MODE tag overrides a word from those lines.
constexpr std::array<TagControl, 13> kSingleTags = {{
    {"CATEGORY-BAND", STATS_HEADER_CATEGORY_BAND},
    {"CATEGORY-POWER", STATS_HEADER_CATEGORY_POWER},
    {"CATEGORY-MODE", STATS_HEADER_CATEGORY_MODE},
    {"CATEGORY-OVERLAY", STATS_HEADER_CATEGORY_OVERLAY},
    {"LOCATION", STATS_HEADER_LOCATION},
    {"NAME", STATS_HEADER_NAME},
    {"EMAIL", STATS_HEADER_EMAIL},
    {"OPERATORS", STATS_HEADER_OPERATORS},
    {"CLUB", STATS_HEADER_CLUB},
    {"ADDRESS-CITY", STATS_HEADER_ADDRESS_CITY},
    {"ADDRESS-STATE-PROVINCE", STATS_HEADER_ADDRESS_STATE_PROVINCE},
    {"ADDRESS-POSTALCODE", STATS_HEADER_ADDRESS_POSTALCODE},
    {"ADDRESS-COUNTRY", STATS_HEADER_ADDRESS_COUNTRY},
}};

// The plug-in writes its five address fields as five ADDRESS lines in this order.
constexpr std::array<int, 5> kAddressLines = {
    STATS_HEADER_ADDRESS, STATS_HEADER_ADDRESS_CITY, STATS_HEADER_ADDRESS_STATE_PROVINCE,
    STATS_HEADER_ADDRESS_POSTALCODE, STATS_HEADER_ADDRESS_COUNTRY};

// Cabrillo 3.0 writes the band category "ALL"; the form's list says "ALL BANDS".
std::string bandText(std::string_view band) {
    return stats::text::equalIgnoringCase(band, "ALL") ? "ALL BANDS" : std::string(band);
}

// The field of the form that a category word names: CATEGORY of Cabrillo 2.0 and the plug-in's
// own CATEGORY-OPERATOR line put operator, band, power and mode on one line, each of them
// optional ("SINGLE-OP HIGH", "SINGLE-OP 80M LOW CW"); 0 for a word the form has no field for.
int categoryControl(std::string_view word) {
    using stats::text::equalIgnoringCase;
    using stats::text::startsWithIgnoringCase;
    for (const std::string_view power : {"HIGH", "LOW", "QRP"}) {
        if (equalIgnoringCase(word, power)) {
            return STATS_HEADER_CATEGORY_POWER;
        }
    }
    for (const std::string_view mode : {"CW", "SSB", "PH", "RTTY", "RY", "FM", "DIGI", "MIXED"}) {
        if (equalIgnoringCase(word, mode)) {
            return STATS_HEADER_CATEGORY_MODE;
        }
    }
    if (startsWithIgnoringCase(word, "SINGLE-OP") || startsWithIgnoringCase(word, "MULTI-") ||
        equalIgnoringCase(word, "CHECKLOG")) {
        return STATS_HEADER_CATEGORY_OPERATOR;
    }
    // "ALL", "ALL BANDS", "80M", "2M", "70CM".
    const bool metres = word.size() >= 2 && stats::text::isDigit(word.front()) &&
                        (word.back() == 'M' || word.back() == 'm');
    // A word of two or more characters that starts with a digit and ends in M or m is a band:
    // "80M", "2m" and "70CM" match, but "M" and "160" do not.
    if (equalIgnoringCase(word, "ALL") || equalIgnoringCase(word, "ALL BANDS") || metres) {
        return STATS_HEADER_CATEGORY_BAND;
    }
    // Returning 0 drops the word: addCategoryWords pushes nothing for, say, "ASSISTED".
    return 0;
}

void addCategoryWords(std::string_view value, std::vector<HeaderField>& fields) {
    std::size_t at = 0;
    while ((at = value.find_first_not_of(' ', at)) != value.npos) {
        std::size_t end = std::min(value.find(' ', at), value.size());
        // The plug-in writes the band category "ALL BANDS" as two words.
        if (stats::text::startsWithIgnoringCase(value.substr(at), "ALL BANDS")) {
            // Example: in "SINGLE-OP ALL BANDS LOW" the word at ALL spans "ALL BANDS" and goes to
            // the band field. The scan resumes at the space before LOW.
            end = at + std::string_view("ALL BANDS").size();
        }
        const std::string_view text = value.substr(at, end - at);
        if (const int control = categoryControl(text); control != 0) {
            fields.push_back({control, control == STATS_HEADER_CATEGORY_BAND ? bandText(text)
                                                                             : std::string(text)});
        }
        at = end;
    }
}

std::string joined(const std::vector<std::string_view>& lines, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? std::string(separator) : "") + std::string(lines[i]);
    }
    return text;
}

} // namespace

// An existing id keeps its place and takes the new text, so set never adds a second entry for the
// same id.
void HeaderForm::set(int controlId, std::string text) {
    for (HeaderField& field : fields_) {
        if (field.controlId == controlId) {
            field.text = std::move(text);
            return;
        }
    }
    fields_.push_back({controlId, std::move(text)});
}

const std::string* HeaderForm::find(int controlId) const {
    for (const HeaderField& field : fields_) {
        if (field.controlId == controlId) {
            return &field.text;
        }
    }
    return nullptr;
}

void HeaderForm::setAll(const std::vector<HeaderField>& fields) {
    for (const HeaderField& field : fields) {
        set(field.controlId, field.text);
    }
}

std::vector<HeaderField> headerFieldsOf(const CabrilloLog& log) {
    std::vector<HeaderField> fields;
    for (const std::string_view tag : {"CATEGORY", "CATEGORY-OPERATOR"}) {
        if (const std::optional<std::string_view> value = log.value(tag)) {
            addCategoryWords(*value, fields);
        }
    }
    for (const TagControl& single : kSingleTags) {
        if (const std::optional<std::string_view> value = log.value(single.tag)) {
            fields.push_back({single.controlId, single.controlId == STATS_HEADER_CATEGORY_BAND
                                                    ? bandText(*value)
                                                    : std::string(*value)});
        }
    }
    const std::vector<std::string_view> address = log.values("ADDRESS");
    const bool partsTagged = log.value("ADDRESS-CITY") || log.value("ADDRESS-STATE-PROVINCE") ||
                             log.value("ADDRESS-POSTALCODE") || log.value("ADDRESS-COUNTRY");
    // If any address part is tagged, or there is one ADDRESS line at most, all ADDRESS lines go
    // into the first field joined by ", ". No lines give an empty text, which is erased below.
    if (partsTagged || address.size() <= 1) {
        fields.push_back({STATS_HEADER_ADDRESS, joined(address, ", ")});
    } else {
        for (std::size_t i = 0; i < address.size(); ++i) {
            const std::size_t slot = std::min(i, kAddressLines.size() - 1);
            const bool last = slot == kAddressLines.size() - 1;
            const std::vector<std::string_view> rest(address.begin() + static_cast<long>(i),
                                                     address.end());
            fields.push_back(
                {kAddressLines[slot], last ? joined(rest, ", ") : std::string(address[i])});
            if (last) {
                break;
            }
        }
    }
    fields.push_back({STATS_HEADER_SOAPBOX, joined(log.values("SOAPBOX"), "\r\n")});
    // An empty header line says nothing: the form keeps what it holds.
    std::erase_if(fields,
                  [](const HeaderField& field) { return stats::text::trim(field.text).empty(); });
    return fields;
}

std::string bandCategory(const std::vector<std::string>& bands) {
    if (bands.empty()) {
        return {};
    }
    // Several bands give ALL BANDS; a single band is upper-cased, so "80m" becomes "80M".
    return bands.size() > 1 ? "ALL BANDS" : stats::text::upperCase(bands.front());
}

bool namesAnotherStation(std::string_view operators, std::string_view ownCall) {
    const std::string_view stored = stats::text::trim(operators);
    // True only if the trimmed operators text passes looksLikeCall and differs from the trimmed
    // own call, ignoring case; "ON4XX" against "on4xx " is false.
    return looksLikeCall(stored) &&
           !stats::text::equalIgnoringCase(stored, stats::text::trim(ownCall));
}

int fillHeaderDialog(StatsDialog* dialog, const HeaderForm& form, bool confirm) {
    const stats::platform::DialogTemplate& header = stats::resources::cabrilloHeaderDialog();
    for (const HeaderField& field : form.fields()) {
        const stats::platform::Control* control = header.find(field.controlId);
        const bool combo =
            control != nullptr && control->kind == stats::platform::ControlKind::ComboBox;
        // Only controls that the template marks as combo boxes get their text through
        // openedComboText; other ids, including ones the template lacks, get the text as it
        // stands.
        const std::string text(combo ? stats::platform::openedComboText(*control, field.text)
                                     : std::string_view(field.text));
        dialog->setText(dialog, field.controlId, text.c_str());
    }
    if (confirm) {
        return 1;
    }
    // The same terminal form the plug-in shows, now holding the values filled in above.
    stats::platform::DialogValues values;
    // Every control of the plug-in's dialog is read back, so the form starts from what the plug-in
    // held plus the fields set above; a null text becomes empty.
    for (int i = 0; i < dialog->controlCount; ++i) {
        const char* text = dialog->getText(dialog, dialog->controlIds[i]);
        values.push_back({dialog->controlIds[i], text != nullptr ? text : ""});
    }
    // When runModalDialog returns false, the dialog keeps the values filled in above and 0 is
    // returned.
    if (!stats::platform::runModalDialog(header, values)) {
        return 0;
    }
    for (const stats::platform::DialogValue& value : values) {
        dialog->setText(dialog, value.controlId, value.text.c_str());
    }
    return 1;
}

} // namespace ubaspring
