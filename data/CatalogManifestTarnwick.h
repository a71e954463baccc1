#pragma once
#include <string>
#include <vector>

// Asset names of the shipped catalog: the main scene's scene data for the
// progress store and the roster, and what content validation loads.
struct CatalogManifestTarnwick {
    static inline const std::string Weapons = "Data/Weapons";
    static inline const std::string Boosters = "Data/Boosters";
    static inline const std::string Levels = "Data/Levels";
    static inline const std::string SpinRewards = "Data/SpinRewards";
    // Under "Data/": the hat, skin and pet lists, in shop order.
    static inline const std::vector<std::string> ShopLists = {"Hats", "Skins", "Pets"};
    // Under "Data/ModelData/Ghost/": the seeker characters; a seeker id is an index here.
    static inline const std::vector<std::string> Ghosts = {"Pumpkin", "Wraith", "Slime", "Stalker"};
    static inline const std::string HiderPlayer = "Data/ModelData/HiderPlayer";  // the player's hider role
    static inline const std::string HiderBot = "Data/ModelData/HiderBot";        // every hider bot
    static inline const std::string DefaultSkinList = "Skins";
    static inline const std::string DefaultSkinId = "s01";
    static constexpr int DefaultCoin = 150;
};
