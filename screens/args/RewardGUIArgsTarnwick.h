#pragma once
#include <memory>
#include <optional>

#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

class ShopDataTarnwick;

// The reward screen's parameter list: [0] the RewardTypeTarnwick, [1] the
// shop record for Skin, the coins (int) for Coin; [2] optional bool
// mustUnlock (absent: the get-it and lose-it buttons keep their last state).
struct RewardGUIArgsTarnwick {
    using Params = GUIParamsTarnwick::Params;
    RewardTypeTarnwick type = RewardTypeTarnwick::Skin;
    std::shared_ptr<ShopDataTarnwick> item;  // for Skin; may be null
    int coin = 0;                            // for Coin
    std::optional<bool> mustUnlock;
    Params Write() const;
    // Fields stay at their defaults for entries missing or of the wrong type (logged).
    static RewardGUIArgsTarnwick Read(const Params* params);
};
