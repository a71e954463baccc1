#pragma once
#include "data/SpinRewardItemDataTarnwick.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One slot of the lucky-spin wheel: the coins it pays, or the picture of the
// item it gives while that item is not owned (owned, it pays coins instead).
class SpinItemTarnwick : public engine::Behaviour {
public:
    engine::Image* skinIcon = nullptr;  // template parts; each may be null
    engine::Image* coinIcon = nullptr;
    engine::Text* quantity = nullptr;
    SpinRewardItemDataTarnwick currentData;

    void SetUp(const SpinRewardItemDataTarnwick& data);
    // Redraws the face from the record and the stored ownership.
    void ResetReward();
    void SetUpCoin(const SpinRewardItemDataTarnwick& data);
    void SetUpSkin(const SpinRewardItemDataTarnwick& data);
};
