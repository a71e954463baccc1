#pragma once
#include <vector>

#include "data/SpinRewardItemDataTarnwick.h"

class SpinRewardDataTarnwick {
public:
    std::vector<SpinRewardItemDataTarnwick> ListReward;  // the wheel's slots in order
};
