#pragma once
#include <any>
#include <memory>
#include <vector>

#include "data/ShopDataTarnwick.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"

// The spin prize popup's parameter list: [0] the RewardTypeTarnwick; [1] the
// coins (int) for Coin, the shop record for Skin; [2] a bool kept as
// mustUnlock and not used further.
struct SpinRewardGUIArgsTarnwick {
    RewardTypeTarnwick type = RewardTypeTarnwick::Coin;
    int coin = 0;                            // for Coin
    std::shared_ptr<ShopDataTarnwick> item;  // for Skin; may be null
    bool mustUnlock = false;

    FerroExtension::GUI::BaseGUI::Params Write() const {
        FerroExtension::GUI::BaseGUI::Params p{std::any(type)};
        if (type == RewardTypeTarnwick::Coin) p.emplace_back(coin);
        else p.emplace_back(item);
        p.emplace_back(mustUnlock);
        return p;
    }
    // Fields stay at their defaults for entries missing or of the wrong type (logged).
    static SpinRewardGUIArgsTarnwick Read(const FerroExtension::GUI::BaseGUI::Params* params) {
        SpinRewardGUIArgsTarnwick args;
        const GUIParamsTarnwick p(GUINamesTarnwick::SpinReward, params);
        args.type = p.GetOr(0, "the reward type", RewardTypeTarnwick::Coin);
        if (args.type == RewardTypeTarnwick::Coin) args.coin = p.GetOr(1, "the coins", 0);
        else if (auto* item = p.Get<std::shared_ptr<ShopDataTarnwick>>(1, "the shop item")) args.item = *item;
        if (const bool* must = p.GetOptional<bool>(2, "mustUnlock")) args.mustUnlock = *must;
        return args;
    }
};
