/*
 * Draws one wheel slot from its own copy of the record: every part is hidden first, then the coin
 * face or the item picture is turned on. Ownership is asked at each draw, so ResetReward has to
 * run again after an unlock for the slot to change.
 */
#include "screens/SpinItemTarnwick.h"

#include <memory>
#include <string>

#include "data/PictureLibraryTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void SpinItemTarnwick::SetUp(const SpinRewardItemDataTarnwick& data) {
    currentData = data;
    ResetReward();
}

void SpinItemTarnwick::ResetReward() {
    Show(quantity, false);
    Show(skinIcon, false);
    Show(coinIcon, false);
    if (currentData.Type == RewardTypeTarnwick::Coin) SetUpCoin(currentData);
    else SetUpSkin(currentData);
}

void SpinItemTarnwick::SetUpCoin(const SpinRewardItemDataTarnwick& data) {
    Show(coinIcon, true);
    Show(quantity, true);
    if (quantity) quantity->SetText(std::to_string(data.value));
}

void SpinItemTarnwick::SetUpSkin(const SpinRewardItemDataTarnwick& data) {
    // An owned or missing item shows data.value as coins, although the record's Type is not Coin.
    if (!data.RewardData || data.RewardData->IsUnlocked()) {
        SetUpCoin(data);
        return;
    }
    if (!skinIcon) return;
    auto texture = PictureLibraryTarnwick::Texture(data.RewardData->Avatar);
    // Without a texture the sprite is cleared, so an earlier item's picture cannot stay.
    skinIcon->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    Show(skinIcon, true);
}
