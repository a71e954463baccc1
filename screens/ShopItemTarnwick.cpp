/*
 * Fills a shop card from one item record and keeps its markers in step with what the player owns
 * and wears. SetUp stores the record, ResetState reads it back to choose the markers, and
 * OnChangeSkin runs ResetState again. Touches go through Select, which reports the card to
 * OnSelect listeners.
 */
#include "screens/ShopItemTarnwick.h"

#include <string>

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void ShopItemTarnwick::OnEnable() {
    // Listeners are added on the first enable only; adding them on each enable would make one
    // touch select several times.
    if (wired_) return;
    wired_ = true;
    if (mainButton) mainButton->onClick.Add([this] { Select(true); });
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins())
        skinToken_ = data->OnChangeSkin.Add([this] { ResetState(); });
}

void ShopItemTarnwick::OnDestroy() {
    if (DataManagerTarnwick* data = DataManagerTarnwick::Ins()) data->OnChangeSkin.Remove(skinToken_);
}

void ShopItemTarnwick::SetUp(const std::shared_ptr<ShopDataTarnwick>& data) {
    data_ = data;
    if (!data) return;
    if (priceText) priceText->SetText(std::to_string(data->Price));
    ResetState();
    if (icon) {
        auto texture = PictureLibraryTarnwick::Texture(data->Avatar);
        icon->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    }
    if (data->IsSelected()) {
        OnSelect.Invoke(this);
        Show(curGroup, true);
        Show(selectedGroup, true);
    } else {
        Show(selectedGroup, false);
    }
}

void ShopItemTarnwick::ResetState() {
    isSelected = false;
    Show(buyGroup, false);
    Show(spinGroup, false);
    if (!data_) return;
    const bool worn = data_->IsSelected();
    engine::Debug::Log(data_->ID + " " + (worn ? "True" : "False"));
    Show(curGroup, worn);
    // An owned item shows neither group; a locked one shows the spin marker for Reward, the price
    // for Unlock, and neither for another unlock type.
    if (data_->IsUnlocked()) return;
    Show(spinGroup, data_->UnlockType == UnlockType::Reward);
    Show(buyGroup, data_->UnlockType == UnlockType::Unlock);
}

void ShopItemTarnwick::Select(bool value) {
    isSelected = value;
    if (value) OnSelect.Invoke(this);
    Show(selectedGroup, value);
}
