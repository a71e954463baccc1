/*
 * Joins the base address and sheet settings into one request address.
 */
#include "data/ListLevelDataTarnwick.h"

#include <cstdlib>

std::string ListLevelDataTarnwick::SheetsBaseAddress() {
    const char* given = std::getenv("TARNWICK_SHEETS_BASE_URL");
    return given && *given ? given : "https://sheets.googleapis.com";
}

// The result carries apiKey in its query, so it must stay out of logs too.
std::string ListLevelDataTarnwick::link() const {
    return SheetsBaseAddress() + "/v4/spreadsheets/" + sheetID + "/values/" + sheetName + "?key=" + apiKey;
}
