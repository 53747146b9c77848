/*
 * Holds the header fields that EditHeader fills from the settings and the dialog, and from which
 * WriteLog builds the header lines and the name of the .cbr file.
 */
#pragma once

#include <string>

namespace stats {

// The Cabrillo header as the operator confirmed it and the file's base name.
struct CabrilloLogData {
    std::string callsign;
    std::string operatorName;
    std::string address;
    std::string addressCity;
    std::string addressStateProvince;
    std::string addressPostalCode;
    std::string addressCountry;
    std::string claimed;
    std::string contest;
    std::string email;
    std::string club;
    // After EditHeader, its lines are joined by "\r\nSOAPBOX: " and written as they are.
    std::string soapbox;
    std::string operators;
    std::string categoryOperator;
    std::string categoryStation;
    std::string categoryOverlay;
    std::string categoryMode;
    std::string categoryBand;
    std::string categoryAssisted;
    std::string categoryTransmitter;
    std::string categoryPower;
    std::string location;
    std::string fileBaseName;
};

} // namespace stats
