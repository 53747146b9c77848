/*
 * Builds the lines of warning shown before the Cabrillo file is written, from the log survey and
 * the confirmed header form's control texts. checksBeforeSending runs the checks in a fixed order
 * (hours, dates, band category, operator and power categories, location). Each check appends at
 * most one line to the shared vector, so the output follows that order, and an empty vector means
 * nothing to tell. Header values are looked up by control id and trimmed. A control with no field
 * reads as empty and is shown as "(empty)". The checks only produce text; nothing here stops the
 * file being written.
 */
#include "host/checks_before_sending.h"

#include "facts/section_table.h"
#include "facts/text.h"
#include "host/header_form.h"
#include "resources/cabrillo_header_dialog.h"

#include <algorithm>

namespace ubaspring {
namespace {

// The noun follows the count: 1 gives "1 QSO", while 0 and 2 give "0 QSOs" and "2 QSOs".
std::string qsoCount(std::size_t qsos) {
    return std::to_string(qsos) + (qsos == 1 ? " QSO" : " QSOs");
}

// The first field with the control id wins. When no field has it, the result is an empty string,
// the same as an empty field.
std::string headerValue(const std::vector<HeaderField>& header, int controlId) {
    for (const HeaderField& field : header) {
        if (field.controlId == controlId) {
            return std::string(stats::text::trim(field.text));
        }
    }
    return {};
}

// Items are joined with ", "; an empty list gives an empty text.
std::string joined(const std::vector<std::string_view>& items) {
    std::string text;
    for (const std::string_view item : items) {
        text += (text.empty() ? "" : ", ") + std::string(item);
    }
    return text;
}

// The survey names only some of the QSOs outside the hours, and the rest are counted as "and N
// more".
void checkHours(const LogSurvey& survey, std::vector<std::string>& lines) {
    if (survey.outsideHours == 0) {
        return;
    }
    std::string named;
    for (const std::string& qso : survey.outsideHoursNamed) {
        named += (named.empty() ? "" : ", ") + qso;
    }
    // This relies on the named list being no longer than the count. With 5 outside and 3 named, it
    // gives " and 2 more"; with all named, more is 0 and nothing is added.
    const std::size_t more = survey.outsideHours - survey.outsideHoursNamed.size();
    lines.push_back(qsoCount(survey.outsideHours) + " outside the contest's " +
                    std::to_string(kContestStartHour) + ":00 to " +
                    std::to_string(kContestEndHour) + ":00 UTC: " + named +
                    (more > 0 ? " and " + std::to_string(more) + " more" : ""));
}

void checkDates(const LogSurvey& survey, std::vector<std::string>& lines) {
    // One date is what the contest has, so only two or more dates are told.
    if (survey.dates.size() < 2) {
        return;
    }
    std::string dates;
    // Each date is shown with its own QSO count, in the order the survey holds them.
    for (const auto& [date, qsos] : survey.dates) {
        dates += (dates.empty() ? "" : ", ") + date + " (" + qsoCount(qsos) + ")";
    }
    lines.push_back("QSOs on " + std::to_string(survey.dates.size()) +
                    " dates, where the contest has one: " + dates);
}

void checkBand(const LogSurvey& survey, const std::vector<HeaderField>& header,
               std::vector<std::string>& lines) {
    // An empty category from bandCategory leaves nothing to compare against, so no line is added.
    // The comparison with the header's CATEGORY-BAND ignores letter case.
    const std::string logBands = bandCategory(survey.countingBands);
    const std::string band = headerValue(header, STATS_HEADER_CATEGORY_BAND);
    if (logBands.empty() || stats::text::equalIgnoringCase(band, logBands)) {
        return;
    }
    // The bands are listed as the survey holds them, followed by the category they add up to.
    std::vector<std::string_view> bands(survey.countingBands.begin(), survey.countingBands.end());
    lines.push_back("CATEGORY-BAND " + (band.empty() ? std::string("(empty)") : band) +
                    " does not match the bands the log counts on: " + joined(bands) + " (" +
                    logBands + ")");
}

// A value the form's list has: what the contest's robot reads.
void checkListed(const std::vector<HeaderField>& header, int controlId, std::string_view tag,
                 std::vector<std::string>& lines) {
    // A control missing from the dialog resource passes the check. Otherwise the trimmed value
    // must equal one of its items exactly, letter case included.
    const stats::platform::Control* control =
        stats::resources::cabrilloHeaderDialog().find(controlId);
    const std::string value = headerValue(header, controlId);
    if (control == nullptr ||
        std::find(control->items.begin(), control->items.end(), value) != control->items.end()) {
        return;
    }
    // The line lists the items as the form displays them, which may differ from the raw items
    // matched above.
    std::vector<std::string_view> items = stats::platform::displayedItems(*control);
    lines.push_back(std::string(tag) + " " + (value.empty() ? std::string("(empty)") : value) +
                    " is not one of the form's " + joined(items));
}

void checkLocation(const std::vector<HeaderField>& header, std::vector<std::string>& lines) {
    const std::string location = headerValue(header, STATS_HEADER_LOCATION);
    // "DX" must match exactly in capitals. Any other value must be a section the section table
    // accepts; an empty value is neither.
    if (location == "DX" || stats::isAcceptableSection(location)) {
        return;
    }
    lines.push_back("LOCATION " + (location.empty() ? std::string("(empty)") : location) +
                    " is neither a UBA section nor DX");
}

} // namespace

// Only the survey and the header are read, so calling this twice gives the same lines.
std::vector<std::string> checksBeforeSending(const LogSurvey& survey,
                                             const std::vector<HeaderField>& header) {
    std::vector<std::string> lines;
    checkHours(survey, lines);
    checkDates(survey, lines);
    checkBand(survey, header, lines);
    checkListed(header, STATS_HEADER_CATEGORY_OPERATOR, "CATEGORY-OPERATOR", lines);
    checkListed(header, STATS_HEADER_CATEGORY_POWER, "CATEGORY-POWER", lines);
    checkLocation(header, lines);
    return lines;
}

} // namespace ubaspring
