#pragma once
#include "engine/core/StaticSlot.h"

// A milestone reward of the lucky spin's progress bar. The reward screen
// reads IsSpinReward to tell a milestone claim (the item already granted,
// only a claim button) from an offer.
class SpinRewardItemTarnwick {
public:
    // Set when a milestone's item is claimed; cleared by the reward screen's claim.
    static inline engine::StaticSlot<bool> IsSpinReward;
};
