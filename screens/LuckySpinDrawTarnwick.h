#pragma once
#include <vector>

#include "data/SpinRewardItemDataTarnwick.h"

// The lucky spin's draw, apart from the screen so its boundaries can be pinned.
// Slot indices are positions in the wheel's list.
class LuckySpinDrawTarnwick {
public:
    static constexpr int kRange = 1000;          // both draws are integers in [0, kRange)
    static constexpr int kCoinChance = 800;      // r below this: a Coin slot (80 %)

    struct Groups {
        std::vector<int> coin;       // Coin slots, in slot order
        std::vector<int> skinOrPet;  // Skin slots holding a skin or a pet
        std::vector<int> hat;        // Skin slots holding a hat: never drawn
    };
    static Groups Sort(const std::vector<SpinRewardItemDataTarnwick>& slots);

    // The Coin slot for `a` in [0, kRange): the first with s <= a < s + Percent
    // over a running sum s in slot order; the first Coin slot when none
    // qualifies. -1 without Coin slots.
    static int CoinSlotFor(const std::vector<SpinRewardItemDataTarnwick>& slots, const std::vector<int>& coin, int a);

    // The whole draw: r, then a (or a uniform pick of the skin-or-pet slots),
    // from engine::Random. -1 when the slot list cannot be drawn from (no Coin
    // slot, or no skin-or-pet slot when that branch is taken): content
    // validation refuses such a wheel, so this only guards a hand-made one.
    static int Draw(const std::vector<SpinRewardItemDataTarnwick>& slots);
};
