/*
 * Holds the screen keys as shared strings that can be changed at run time, and lists their current
 * values on request.
 */
#pragma once
#include <string>
#include <vector>

// Screen names: the keys under which the screen manager finds each screen.
struct GUINamesTarnwick {
    // Being inline, each string is one object for the whole program, so assigning to it changes
    // the key for every user.
    static inline std::string GamePlay = "GamePlayGUI";
    static inline std::string Home = "HomeGUI";
    static inline std::string Loading = "LoadingGUI";
    static inline std::string LuckySpin = "LuckySpinGUI";
    static inline std::string Setting = "SettingGUI";
    static inline std::string SelectTeam = "SelectTeamGUI";
    static inline std::string Rate = "RateGUI";
    static inline std::string Shop = "ShopGUI";
    static inline std::string Reward = "RewardGUI";
    static inline std::string Win = "WinGUI";
    static inline std::string Lose = "LoseGUI";
    static inline std::string Prize = "PrizeGUI";
    static inline std::string ShowRole = "ShowRoleGUI";
    static inline std::string SpinReward = "SpinRewardGUI";
    static inline std::string MiniMap = "MiniMapGUI";

    // Every screen name, in the order above.
    static std::vector<std::string> All() {
        // Builds a new vector of copies on each call, so a list already returned does not follow
        // later assignments. A name added above must be added here too, as nothing links the two.
        return {GamePlay, Home,   Loading, LuckySpin, Setting, SelectTeam, Rate,     Shop,
                Reward,   Win,    Lose,    Prize,     ShowRole, SpinReward, MiniMap};
    }
};
