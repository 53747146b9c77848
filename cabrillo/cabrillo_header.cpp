// The Cabrillo header step of a contest start: the remembered header is loaded, the default
// categories put in place, the operator confirms or edits it, and a confirmed header is saved.
#include "cabrillo/cabrillo_header.h"

#include "cabrillo/replace_all.h"
#include "facts/cabrillo_file_name.h"
#include "resources/cabrillo_header_dialog.h"
#include "resources/dialog_controls.h"

namespace stats {
namespace {

// The header field each control of the dialog carries, in template order.
struct FieldBinding {
    int controlId;
    std::string CabrilloLogData::*field;
};

constexpr FieldBinding kBindings[] = {
    {STATS_HEADER_CONTEST, &CabrilloLogData::contest},
    {STATS_HEADER_CALLSIGN, &CabrilloLogData::callsign},
    {STATS_HEADER_CLAIMED, &CabrilloLogData::claimed},
    {STATS_HEADER_CATEGORY_OPERATOR, &CabrilloLogData::categoryOperator},
    {STATS_HEADER_LOCATION, &CabrilloLogData::location},
    {STATS_HEADER_CATEGORY_BAND, &CabrilloLogData::categoryBand},
    {STATS_HEADER_CATEGORY_ASSISTED, &CabrilloLogData::categoryAssisted},
    {STATS_HEADER_CATEGORY_MODE, &CabrilloLogData::categoryMode},
    {STATS_HEADER_CATEGORY_OVERLAY, &CabrilloLogData::categoryOverlay},
    {STATS_HEADER_CATEGORY_POWER, &CabrilloLogData::categoryPower},
    {STATS_HEADER_CATEGORY_STATION, &CabrilloLogData::categoryStation},
    {STATS_HEADER_CATEGORY_TRANSMITTER, &CabrilloLogData::categoryTransmitter},
    {STATS_HEADER_NAME, &CabrilloLogData::operatorName},
    {STATS_HEADER_ADDRESS, &CabrilloLogData::address},
    {STATS_HEADER_ADDRESS_CITY, &CabrilloLogData::addressCity},
    {STATS_HEADER_ADDRESS_STATE_PROVINCE, &CabrilloLogData::addressStateProvince},
    {STATS_HEADER_ADDRESS_POSTALCODE, &CabrilloLogData::addressPostalCode},
    {STATS_HEADER_ADDRESS_COUNTRY, &CabrilloLogData::addressCountry},
    {STATS_HEADER_OPERATORS, &CabrilloLogData::operators},
    {STATS_HEADER_CLUB, &CabrilloLogData::club},
    {STATS_HEADER_SOAPBOX, &CabrilloLogData::soapbox},
    {STATS_HEADER_EMAIL, &CabrilloLogData::email},
};

// The settings keys the header remembers, in the order they are saved.
struct SavedKey {
    std::string_view key;
    std::string CabrilloLogData::*field;
};

constexpr SavedKey kSavedKeys[] = {
    {"Operators", &CabrilloLogData::operators},
    {"Name", &CabrilloLogData::operatorName},
    {"Address", &CabrilloLogData::address},
    {"Address_City", &CabrilloLogData::addressCity},
    {"Address_St_Prov", &CabrilloLogData::addressStateProvince},
    {"Address_PostalCode", &CabrilloLogData::addressPostalCode},
    {"Address_Country", &CabrilloLogData::addressCountry},
    {"Category", &CabrilloLogData::categoryOperator},
    {"Category_Overlay", &CabrilloLogData::categoryOverlay},
    {"Contest", &CabrilloLogData::contest},
    {"Email", &CabrilloLogData::email},
    {"Club", &CabrilloLogData::club},
};

void loadRememberedHeader(CabrilloLogData& log, int& cwMode, const SettingsFile& settings) {
    log.operators = settings.readText("Operators", log.callsign);
    log.operatorName = settings.readText("Name");
    log.address = settings.readText("Address");
    log.addressCity = settings.readText("Address_City");
    log.addressStateProvince = settings.readText("Address_St_Prov");
    log.addressPostalCode = settings.readText("Address_PostalCode");
    log.addressCountry = settings.readText("Address_Country");
    log.claimed = settings.readText("Claimed");
    // The header's mode follows the mode stored last, so a contest in SSB after one in CW is not
    // written with CW reports.
    cwMode = settings.readText("Mode") == "CW" ? 1 : 0;

    log.contest = "UBA-SPRING";
    log.categoryOperator = "SINGLE-OP";
    log.categoryOverlay = "NONE";
    log.categoryMode = cwMode != 0 ? "CW" : "SSB";
    log.categoryBand = "80M";
    log.categoryPower = "HIGH";
    log.categoryTransmitter = "ONE";
    log.location = "DX";
    log.categoryStation = "FIXED";
    log.categoryAssisted = "NON-ASSISTED";

    log.email = settings.readText("Email");
    log.club = settings.readText("Club");
    log.soapbox = ReplaceAll(ReplaceAll(settings.readText("SoapBox"), "<CR>", "\r"), "<LF>", "\n");
}

// The soapbox on one line, as the settings file keeps it: each line break becomes a marker.
std::string encodedSoapbox(std::string_view soapbox) {
    return ReplaceAll(ReplaceAll(soapbox, "\r", "<CR>"), "\n", "<LF>");
}

// The soapbox as the Cabrillo file writes it after its first "SOAPBOX: ": each line the operator
// typed starts a "SOAPBOX: " line of its own, so that no line of the file is without a tag.
std::string soapboxForFile(std::string_view encoded) {
    return ReplaceAll(ReplaceAll(encoded, "<CR>", "\r\nSOAPBOX: "), "<LF>", "");
}

} // namespace

int EditHeader(CabrilloLogData& log, OwnStation& station, SettingsFile& settings, CTestApp& app,
               std::string_view callsign) {
    log.callsign = callsign;
    log.fileBaseName = fileBaseNameFor(callsign);
    loadRememberedHeader(log, station.CwMode, settings);

    platform::DialogValues values;
    for (const FieldBinding& binding : kBindings) {
        values.push_back({binding.controlId, log.*binding.field});
    }
    if (!app.runDialog(resources::cabrilloHeaderDialog(), values)) {
        // Nothing is saved, but the loaded soapbox still reaches the file as tagged lines.
        log.soapbox = soapboxForFile(encodedSoapbox(log.soapbox));
        return 0;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (kBindings[i].controlId != STATS_HEADER_CLAIMED) {
            log.*kBindings[i].field = values[i].text;
        }
    }

    for (const SavedKey& saved : kSavedKeys) {
        settings.writeText(saved.key, log.*saved.field);
    }
    const std::string encoded = encodedSoapbox(log.soapbox);
    settings.writeText("SoapBox", encoded);
    log.soapbox = soapboxForFile(encoded);
    return 1;
}

} // namespace stats
