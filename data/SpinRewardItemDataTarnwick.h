#pragma once
#include <memory>

#include "data/ShopDataTarnwick.h"
#include "game/vocabulary/EnumsTarnwick.h"

// One slot of the lucky-spin wheel.
class SpinRewardItemDataTarnwick {
public:
    RewardTypeTarnwick Type = RewardTypeTarnwick::Coin;
    std::shared_ptr<ShopDataTarnwick> RewardData;  // any shop item kind for Skin slots; null for Coin slots
    int Percent = 0;  // weight in thousandths among the Coin slots
    int value = 0;    // coins paid by a Coin slot, or by a Skin slot whose item is owned
};
