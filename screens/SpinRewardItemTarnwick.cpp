/*
 * Follows the spin counter and keeps one milestone in one of three looks, which also decide
 * whether its button can be pressed. OnEnable subscribes once and calls the handler itself for the
 * first look; OnClick checks everything again before it opens the reward screen and unlocks the
 * item.
 */
#include "screens/SpinRewardItemTarnwick.h"

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/LuckySpinGUITarnwick.h"
#include "screens/RewardGUITarnwick.h"

void SpinRewardItemTarnwick::OnEnable() {
    if (wired_) return;
    // Enabling can happen many times; without this flag each one would add another listener and
    // another click handler.
    wired_ = true;
    if (icon && dataReward) {
        auto texture = PictureLibraryTarnwick::Texture(dataReward->Avatar);
        icon->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    }
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (data) token_ = data->OnSpinCountChange.Add([this](int count) { OnSpinCountChange(count); });
    // The event tells only of later changes, so the first look is set by hand, counting 0 without
    // a data manager.
    OnSpinCountChange(data ? data->SpinCount() : 0);
    if (rewardButton) rewardButton->onClick.Add([this] { OnClick(); });
}

void SpinRewardItemTarnwick::OnDestroy() {
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->OnSpinCountChange.Remove(token_);
}

void SpinRewardItemTarnwick::SetLook(int look) {
    look_ = look;
    // Either list may be too short: a look without an entry keeps the picture or tint it had.
    if (bgImage && look >= 0 && look < static_cast<int>(bgSprites.size())) bgImage->SetSprite(bgSprites[static_cast<std::size_t>(look)]);
    if (bgImage && look >= 0 && look < static_cast<int>(bgColours.size())) bgImage->SetColor(bgColours[static_cast<std::size_t>(look)]);
    if (curEffect) curEffect->SetActive(look == 1);
    if (rewardButton) rewardButton->SetInteractable(look == 1);
}

void SpinRewardItemTarnwick::OnSpinCountChange(int spinCount) {
    if (spinCount < value) {
        SetLook(0);
        return;
    }
    // With value 10, a count of 9 gives look 0 even for an owned item; a count of 10 gives 1, or 2
    // if the item is owned or missing.
    SetLook(dataReward && !dataReward->IsUnlocked() ? 1 : 2);
}

void SpinRewardItemTarnwick::OnClick() {
    // A claim needs a reached, unclaimed milestone and a wheel at rest; the
    // look is checked again here, since a press may arrive after it changed.
    if (look_ != 1 || !dataReward || (spinGUI && spinGUI->IsSpinning())) return;
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (!data || data->SpinCount() < value || data->IsUnLockSkin(*dataReward)) {
        // The look was out of date, so it is redrawn and nothing is claimed.
        OnSpinCountChange(data ? data->SpinCount() : 0);
        return;
    }
    // Set before ShowGUI, so that it already holds when the reward screen opens.
    IsSpinReward = true;
    if (auto* screens = FerroExtension::GUI::GUIController::Ins()) {
        RewardGUITarnwick::Args args;
        args.type = RewardTypeTarnwick::Skin;
        args.item = dataReward;
        args.mustUnlock = false;
        screens->ShowGUI(GUINamesTarnwick::Reward, args.Write());
    }
    data->UnLockSkin(dataReward);
    SetLook(2);
}
