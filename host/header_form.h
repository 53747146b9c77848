#pragma once

// What ubaspring puts into the plug-in's Cabrillo header form before the operator (or --yes)
// confirms it: values derived from the log, the header of a Cabrillo log or --header file, and
// the header options, each later source replacing the earlier for the fields it fills.

#include "host/cabrillo_reader.h"
#include "host/command_line.h"

#include "stats_host.h"

#include <string>
#include <string_view>
#include <vector>

namespace ubaspring {

// Field values by control id; a later value for the same control replaces the earlier one.
class HeaderForm {
  public:
    void set(int controlId, std::string text);
    // The value for a control, or null when the form leaves it as the plug-in filled it.
    const std::string* find(int controlId) const;
    void setAll(const std::vector<HeaderField>& fields);
    const std::vector<HeaderField>& fields() const { return fields_; }

  private:
    std::vector<HeaderField> fields_;
};

// The form fields that the header lines of a Cabrillo log fill; empty lines fill nothing.
// CATEGORY-OPERATOR or CATEGORY with several words ("SINGLE-OP 80M HIGH CW", as Cabrillo 2.0
// files and the plug-in's own file write it) fill operator, band, power and mode in that order;
// ADDRESS lines without ADDRESS-CITY and the like are address, city, state or province, postal
// code and country, as the plug-in writes them.
std::vector<HeaderField> headerFieldsOf(const CabrilloLog& log);

// The band category of the bands a log counts on: "80M", "6M", "2M", or "ALL BANDS" for more
// than one; empty for none.
std::string bandCategory(const std::vector<std::string>& bands);

// Whether the OPERATORS value the plug-in stored names another station than ownCall: one
// callsign that is not the own call, which the form's default for a new call would have been.
// A run for that station left it; several calls (a team) are left as they are.
bool namesAnotherStation(std::string_view operators, std::string_view ownCall);

// Fills a header dialog with the form's fields (combo boxes open on their list item as the
// plug-in opens them); with confirm it is OK at once, else the operator sees the form on the
// terminal. Returns the dialog handler's answer: 1 for OK.
int fillHeaderDialog(StatsDialog* dialog, const HeaderForm& form, bool confirm);

} // namespace ubaspring
