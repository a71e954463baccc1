#pragma once
#include <string>
#include <vector>

#include "data/LevelDataVelmora.h"

// The level table, in play order, with the settings of the editor's
// spreadsheet import. The API key is a secret: it comes from the environment
// (TARNWICK_SHEETS_API_KEY), never from content files, and is never logged.
class ListLevelDataTarnwick {
public:
    std::string apiKey;
    std::string sheetID;
    std::string sheetName;
    std::vector<LevelDataVelmora> Datas;

    // Base address of the spreadsheet service (TARNWICK_SHEETS_BASE_URL overrides it).
    static std::string SheetsBaseAddress();
    // The values endpoint the editor imports the table from; the game never fetches it.
    std::string link() const;
};
