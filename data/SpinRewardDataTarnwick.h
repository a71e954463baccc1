#pragma once
#include <vector>

#include "data/SpinRewardItemDataTarnwick.h"

class SpinRewardDataTarnwick {
public:
    // Slots on the wheel: its face is cut in this many equal parts, and the draw indexes them.
    static constexpr int kSlotCount = 6;

    std::vector<SpinRewardItemDataTarnwick> ListReward;  // the wheel's slots in order
};
