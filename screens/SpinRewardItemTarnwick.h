#pragma once
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticSlot.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class LuckySpinGUITarnwick;
class ShopDataTarnwick;

// A milestone reward of the lucky spin's progress bar: its item can be
// claimed once the spin counter reaches `value`. The reward screen reads
// IsSpinReward to tell a milestone claim (the item already granted, only a
// claim button) from an offer.
class SpinRewardItemTarnwick : public engine::Behaviour {
public:
    // Set when a milestone's item is claimed; cleared by the reward screen's claim.
    static inline engine::StaticSlot<bool> IsSpinReward;

    int value = 0;                          // the spin count that makes it claimable
    engine::GameObject* curEffect = nullptr;  // template parts; each may be null
    engine::Button* rewardButton = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Image* icon = nullptr;
    // 0: below the threshold; 1: claimable; 2: claimed or already owned.
    std::vector<std::shared_ptr<engine::Sprite>> bgSprites;
    std::vector<glm::vec4> bgColours;  // the tint of each look, as bgSprites
    std::shared_ptr<ShopDataTarnwick> dataReward;
    LuckySpinGUITarnwick* spinGUI = nullptr;

    void OnEnable() override;
    void OnDestroy() override;
    void OnSpinCountChange(int spinCount);
    void OnClick();
    // 0, 1 or 2, as bgSprites.
    int Look() const { return look_; }

private:
    void SetLook(int look);
    bool wired_ = false;
    int look_ = 0;
    engine::EventToken token_ = 0;
};
