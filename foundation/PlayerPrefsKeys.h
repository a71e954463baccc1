#pragma once

namespace FerroExtension::Common {

// Keys of the library's own stored values (the game reads none of them).
struct PlayerPrefsKeys {
    static constexpr const char* IS_VIBRATE_KEY = "IsVibrate";
    static constexpr const char* LEVEL_KEY = "LEVEL";
    static constexpr const char* SKIN_UNLOCK_STATE_KEY = "SKIN_UNLOCK_STATE_";
    static constexpr const char* CURRENT_SELECT_SKIN_KEY = "CURRENT_SELECT_SKIN";
    static constexpr const char* MONEY_KEY = "MONEY_KEY";
};

}  // namespace FerroExtension::Common
