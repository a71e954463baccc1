#pragma once
#include <string>

// Stored-value keys of the player's progress. Per-item keys append the
// InventoryType value name and then the item's ID, without separator
// (IS_UNLOCK_SKIN + "Skin" + "s01" = "IS_UNLOCK_SKINSkins01").
struct PlayerPrefsKeysTarnwick {
    static inline const std::string CURRENT_LEVEL = "CURRENT_LEVEL";
    static inline const std::string FREE_SPIN_TIME_KEY = "FREE_SPIN_TIME_KEY";
    static inline const std::string SPIN_COUNT = "SPIN_COUNT";
    static inline const std::string DAILY_FREE_SPIN_COUNT = "DAILY_FREE_SPIN_COUNT";              // reserved
    static inline const std::string FREE_REWARD_COUNT_DOWN_TIME = "FREE_REWARD_COUNT_DOWN_TIME";  // reserved
    static inline const std::string CAN_VIBRATE = "CAN_VIBRATE";
    static inline const std::string MOUSE_SENSITIVITY = "MOUSE_SENSITIVITY";  // float, drag units per pixel
    static inline const std::string MOUSE_INVERT_Y = "MOUSE_INVERT_Y";        // stored bool
    static inline const std::string SELECTED_SKIN = "SELECTED_SKIN";
    static inline const std::string CURRENT_REWARD_SKIN_ID = "CURRENT_REWARD_SKIN_ID";
    static inline const std::string NUM_WATCH_SKIN = "NUM_WATCH_SKIN";
    static inline const std::string IS_UNLOCK_SKIN = "IS_UNLOCK_SKIN";
    static inline const std::string SKIN_REWARD_PROGRESS = "SKIN_REWARD_PROGRESS";
    static inline const std::string COIN = "Coin";
    static inline const std::string KEY = "Key";
    static inline const std::string MoveSpeedLevelKey = "MoveSpeedLevel";
    static inline const std::string AttackSpeedLevelKey = "AttackSpeedLevel";
    static inline const std::string IsPassedTutorialKey = "IsPassedTutorial";  // reserved
    static inline const std::string IsRated = "IsRatedKey";
};
