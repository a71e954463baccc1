/*
 * Deals, hides and pays out the prize of one box. SetUpBox closes the box and chooses its prize
 * from isSkinSlot, so the screen must set that flag first. A press is only reported through
 * OnClickBox; the screen decides whether to call Open, which reveals the prize and stores it.
 */
#include "screens/PrizeBoxTarnwick.h"

#include <string>

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/PrizeGUITarnwick.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The record's picture on an image, or the image hidden when the library has none.
void ShowPicture(engine::Image* image, const ShopDataTarnwick& data) {
    if (!image) return;
    auto texture = PictureLibraryTarnwick::Texture(data.Avatar);
    image->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    image->gameObject()->SetActive(texture != nullptr);
}
}  // namespace

void PrizeBoxTarnwick::Awake() {
    // A repeated Awake must not add a second handler, or one press would be reported twice.
    if (wired_) return;
    wired_ = true;
    if (mainButton) mainButton->onClick.Add([this] { OnClick(); });
}

void PrizeBoxTarnwick::OnClick() { OnClickBox.Invoke(this); }

void PrizeBoxTarnwick::SetUpBox() {
    opened_ = false;
    shopData = nullptr;
    if (mainButton) mainButton->SetInteractable(true);
    Show(box, true);
    Show(coinGroup, false);
    if (skinIcon) skinIcon->gameObject()->SetActive(false);
    Show(onLight, false);
    if (!isSkinSlot) {
        SetUpCoin(GetRandCoin());
        return;
    }
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (auto item = data ? data->GetRandomBestPrizeLocked() : nullptr) {
        SetUpSkin(item);
        return;
    }
    // No item to give: shopData stays null, so Open pays these coins instead.
    SetUpCoin(kBestPrizeCoins);
    if (prizeGUI) prizeGUI->ShowCoinBestPrize();
}

void PrizeBoxTarnwick::SetUpCoin(int coin) {
    if (coinText) coinText->SetText("+" + std::to_string(coin));
    coinQualtity = coin;
}

void PrizeBoxTarnwick::SetUpSkin(const std::shared_ptr<ShopDataTarnwick>& data) {
    shopData = data;
    if (!data) return;
    ShowPicture(skinIcon, *data);
    if (skinIcon) skinIcon->gameObject()->SetActive(false);  // shown when the box opens
    if (prizeGUI) prizeGUI->ShowBestPrizeItem(*data);
}

int PrizeBoxTarnwick::CoinForDraw(int a) const {
    int s = 0;
    // `s` is the lower end of the current band. With the default weights a draw of 650 skips
    // 0-199, 200-399 and 400-599 and falls in 600-699, giving 213; draws from 980 to 999 give 999.
    for (std::size_t i = 0; i < randPercents.size() && i < coinReceives.size(); ++i) {
        if (s <= a && a < s + randPercents[i]) return coinReceives[i];
        s += randPercents[i];
    }
    return coinReceives.empty() ? 0 : coinReceives.front();
}

int PrizeBoxTarnwick::GetRandCoin() const { return CoinForDraw(engine::Random::Range(0, 1000)); }

void PrizeBoxTarnwick::Open() {
    if (opened_) return;
    // Set before anything is paid, so a nested call cannot pay twice.
    opened_ = true;
    Show(box, false);
    Show(onLight, true);
    if (mainButton) mainButton->SetInteractable(false);
    DataManagerTarnwick* data = DataManagerTarnwick::Ins();
    if (isSkinSlot && shopData) {
        // Without a picture the icon stays hidden, but the item is still unlocked.
        if (skinIcon && skinIcon->sprite()) skinIcon->gameObject()->SetActive(true);
        if (data) data->UnLockSkin(shopData);
        return;
    }
    Show(coinGroup, true);
    if (data) data->SetCoin(data->Coin() + coinQualtity);
}
