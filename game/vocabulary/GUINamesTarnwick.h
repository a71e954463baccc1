/*
 * Gives each screen's key one shared definition and can return the whole set as a list, so that
 * users need not repeat the texts.
 */
#pragma once
#include <string>
#include <vector>

// Screen names: the keys under which the screen manager finds each screen.
struct GUINamesTarnwick {
    static inline const std::string GamePlay = "GamePlayGUI";
    static inline const std::string Home = "HomeGUI";
    static inline const std::string Loading = "LoadingGUI";
    static inline const std::string LuckySpin = "LuckySpinGUI";
    static inline const std::string Setting = "SettingGUI";
    static inline const std::string SelectTeam = "SelectTeamGUI";
    static inline const std::string Rate = "RateGUI";
    static inline const std::string Shop = "ShopGUI";
    static inline const std::string Reward = "RewardGUI";
    static inline const std::string Win = "WinGUI";
    static inline const std::string Lose = "LoseGUI";
    static inline const std::string Prize = "PrizeGUI";
    static inline const std::string ShowRole = "ShowRoleGUI";
    static inline const std::string SpinReward = "SpinRewardGUI";
    static inline const std::string MiniMap = "MiniMapGUI";

    // Every screen name, in the order above.
    static std::vector<std::string> All() {
        // The list is written by hand and built anew from copies on each call, so the caller may
        // change what it gets. A name added above is returned only once it is entered here too.
        return {GamePlay, Home,   Loading, LuckySpin, Setting, SelectTeam, Rate,     Shop,
                Reward,   Win,    Lose,    Prize,     ShowRole, SpinReward, MiniMap};
    }
};
