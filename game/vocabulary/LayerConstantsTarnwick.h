#pragma once
#include <initializer_list>

#include "engine/core/Contract.h"

// Physics layer numbers. A mask is the sum of 1 << layer over its layers.
struct LayerConstantsTarnwick {
    static constexpr int DEFAULT = 0;
    static constexpr int HIDER_LAYER = 6;
    static constexpr int SEEKER_LAYER = 7;
    static constexpr int OBSTACLE_LAYER = 8;
    static constexpr int ITEM_LAYER = 9;
    static constexpr int ALWAY_ON_TOP_ENEMY = 10;
    static constexpr int ALWAY_ON_TOP_ALLY = 15;

    // [Limit: each layer 0..31] Another layer does not compile in a constant
    // expression; at run time it is left out of the mask with an error line.
    static constexpr int MaskOf(std::initializer_list<int> layers) {
        int mask = 0;
        for (int l : layers) {
            if (l < 0 || l > 31) {
                engine::Contract::Fail(__FILE__, __LINE__, __func__, "l < 0 || l > 31",
                                       fmt::format("layer {} is outside 0..31; left out of the mask", l));
                continue;
            }
            mask |= 1 << l;
        }
        return mask;
    }
};
