/*
 * Picks a wheel slot with two random numbers: the first chooses between coins and items, the
 * second the slot inside that group. Sort builds the groups anew for each draw and leaves out
 * non-coin slots without RewardData.
 */
#include "screens/LuckySpinDrawTarnwick.h"

#include "engine/core/Random.h"

LuckySpinDrawTarnwick::Groups LuckySpinDrawTarnwick::Sort(const std::vector<SpinRewardItemDataTarnwick>& slots) {
    Groups g;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const auto& s = slots[static_cast<std::size_t>(i)];
        if (s.Type == RewardTypeTarnwick::Coin) g.coin.push_back(i);
        else if (s.RewardData && s.RewardData->Type == InventoryType::Hat) g.hat.push_back(i);
        else if (s.RewardData) g.skinOrPet.push_back(i);
    }
    return g;
}

int LuckySpinDrawTarnwick::CoinSlotFor(const std::vector<SpinRewardItemDataTarnwick>& slots,
                                       const std::vector<int>& coin, int a) {
    if (coin.empty()) return -1;
    int sum = 0;
    for (int i : coin) {
        const int percent = slots[static_cast<std::size_t>(i)].Percent;
        // With Percent 300 and 500, a = 299 takes the first slot and 300 the second, while 800
        // lies past the whole sum and falls back to the first.
        if (sum <= a && a < sum + percent) return i;
        sum += percent;
    }
    return coin.front();
}

int LuckySpinDrawTarnwick::Draw(const std::vector<SpinRewardItemDataTarnwick>& slots) {
    const Groups g = Sort(slots);
    const int r = engine::Random::Range(0, kRange);
    if (r < kCoinChance) {
        const int a = engine::Random::Range(0, kRange);
        return CoinSlotFor(slots, g.coin, a);
    }
    if (g.skinOrPet.empty()) return -1;
    return g.skinOrPet[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(g.skinOrPet.size())))];
}
