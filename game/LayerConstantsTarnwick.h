#pragma once
#include <initializer_list>

// Physics layer numbers. A mask is the sum of 1 << layer over its layers.
struct LayerConstantsTarnwick {
    static constexpr int DEFAULT = 0;
    static constexpr int HIDER_LAYER = 6;
    static constexpr int SEEKER_LAYER = 7;
    static constexpr int OBSTACLE_LAYER = 8;
    static constexpr int ITEM_LAYER = 9;
    static constexpr int ALWAY_ON_TOP_ENEMY = 10;
    static constexpr int ALWAY_ON_TOP_ALLY = 15;

    static constexpr int MaskOf(std::initializer_list<int> layers) {
        int mask = 0;
        for (int l : layers) mask |= 1 << l;
        return mask;
    }
};
