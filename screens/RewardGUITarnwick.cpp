/*
 * Shows a reward, either an amount of coins or the picture of a shop item, and can offer to unlock
 * the item for a rewarded ad. Open clears what the previous reward left on the card, reads the
 * parameters and passes the payload to one of the SetUp overloads, which fills in the picture and
 * text. The ad answers later through a callback, so openSerial_ and adPending_ tie that answer to
 * the opening that asked for it. The shared flag IsSpinReward decides whether the claim button
 * shows, and dismissing the reward clears it.
 */
#include "screens/RewardGUITarnwick.h"

#include <any>
#include <string>

#include "data/DataManagerTarnwick.h"
#include "data/HatDataTarnwick.h"
#include "data/PetDataTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "data/SkinDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/GUIController.h"
#include "screens/args/GUIParamsTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "screens/SpinRewardItemTarnwick.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

engine::Image* Panel(RectTransform* rt, glm::vec4 color, int radius) { return ScreenPartsTarnwick::Panel(rt, color, radius); }

engine::Text* Label(RectTransform* rt, const std::string& text, int size) { return ScreenPartsTarnwick::Label(rt, text, size); }

engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 color, const std::string& text) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size});
    Panel(rt, color, 24);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    // The label is inset by 12 units left and right and 4 above and below, so a 360 x 110 button
    // gets a 336 x 102 label.
    RectTransform* label = ScreenPartsTarnwick::Node("Label", rt->transform(), {.size = size - glm::vec2(24, 8)});
    Label(label, text, 44);
    return button;
}

// On the 1920 × 1080 landscape reference: a dimmed backdrop that takes every
// touch off the screen beneath, a centred card of 880 × 680 units (inside the
// 1662 × 978 units the narrowest and the widest screens leave) with the
// title, the picture, the name and one row of buttons.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root, 20);  // over the screen it pops up on
    auto* gui = root.AddComponent<RewardGUITarnwick>();

    ScreenPartsTarnwick::Backdrop(root.transform(), {0, 0, 0, 0.6f});

    RectTransform* card = ScreenPartsTarnwick::Node("Card", root.transform(), {.size = {880, 680}});
    Panel(card, {0.14f, 0.17f, 0.27f, 0.97f}, 28);
    auto* slide = ScreenPartsTarnwick::Slide(root, card, FerroExtension::GUI::Animation::SlideAnimDirection::Up, FerroExtension::GUI::Animation::SlideAnimDirection::Up,
                                             engine::Ease::OutBack, engine::Ease::InBack, 0.35f);
    // The slide is given the card, not the backdrop, which remains a separate child of the root.
    gui->anim = slide;

    Label(ScreenPartsTarnwick::Node("Title", card->transform(),
        {.pos = {0, 270}, .size = {800, 90}}), "获得奖励", 60)->SetColor({1, 0.85f, 0.3f, 1});

    // An item has no name line under it: its picture sits midway between the title and the buttons.
    RectTransform* icon = ScreenPartsTarnwick::Node("RewardIcon", card->transform(),
        {.pos = {0, 25}, .size = {300, 300}});
    gui->rewardIcon = icon->gameObject()->AddComponent<engine::Image>();
    gui->rewardIcon->raycastTarget = false;

    // Placed higher than the item picture to leave room for the amount: the coin's lower edge is
    // at 60 - 150 = -90, and the text line begins at -140 + 40 = -100.
    RectTransform* coins = ScreenPartsTarnwick::Node("CoinGroup", card->transform(),
        {.pos = {0, 60}, .size = {300, 300}});
    auto* coinIcon = coins->gameObject()->AddComponent<engine::Image>();
    coinIcon->SetSprite(engine::SpriteFactory::IconSprite(engine::SpriteFactory::Icon::Coin, 256));
    coinIcon->SetColor({1, 0.82f, 0.2f, 1});
    coinIcon->raycastTarget = false;
    gui->coinGroup = coins->gameObject();

    gui->rewardText = Label(ScreenPartsTarnwick::Node("RewardText", card->transform(),
        {.pos = {0, -140}, .size = {800, 80}}), "", 48);

    gui->getItButton = MakeButton("GetItButton", card->transform(), {-200, -260}, {360, 110}, {0.25f, 0.72f, 0.3f, 1},
                                  "免费领取");
    gui->loseItButton =
        MakeButton("LoseItButton", card->transform(), {200, -260}, {360, 110}, {0.45f, 0.47f, 0.52f, 1}, "放弃");
    gui->claimButton =
        MakeButton("ClaimButton", card->transform(), {0, -260}, {400, 110}, {0.95f, 0.55f, 0.15f, 1}, "领取");
    // All three buttons start hidden; Open shows the claim button for a spin reward and the other
    // two when the parameters ask for an unlock.
    gui->getItButton->gameObject()->SetActive(false);
    gui->loseItButton->gameObject()->SetActive(false);
    gui->claimButton->gameObject()->SetActive(false);
    root.SetActive(false);
}

}  // namespace

// Picks the first skin still locked, so that the unlock offer has something to give. If all are
// unlocked it falls back to the first in the list, and without a data manager or list the sample
// carries no item.
RewardGUITarnwick::Params RewardGUITarnwick::Sample() {
    Args args;
    args.mustUnlock = true;
    if (auto* data = DataManagerTarnwick::Ins())
        if (auto skins = data->GetListShopData(InventoryType::Skin)) {
            for (const auto& item : skins->datas)
                if (item && !data->IsUnLockSkin(*item)) {
                    args.item = item;
                    break;
                }
            if (!args.item && !skins->datas.empty()) args.item = skins->datas.front();
        }
    return args.Write();
}

void RewardGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

void RewardGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (getItButton) getItButton->onClick.Add([this] { OnClickGetItButton(); });
    if (loseItButton) loseItButton->onClick.Add([this] { OnClickLoseItButton(); });
    // Claiming shares the lose button's handler: the press closes the screen and clears the spin
    // flag, and adds no coins or item itself.
    if (claimButton) claimButton->onClick.Add([this] { OnClickLoseItButton(); });
}

void RewardGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // Each call counts as a new opening, even on a screen already open. An ad requested under
    // serial 4 is ignored once a new open has made it 5.
    ++openSerial_;
    adPending_ = false;
    // Both pictures are hidden first because each SetUp overload shows only its own; otherwise a
    // coin reward could appear over the previous item's picture.
    if (coinGroup) coinGroup->SetActive(false);
    if (rewardIcon) rewardIcon->gameObject()->SetActive(false);
    // Set before the early return below, so an open without parameters still gets the right claim
    // button.
    if (claimButton) claimButton->gameObject()->SetActive(SpinRewardItemTarnwick::IsSpinReward.get());
    if (!initParams) return;
    const Args args = Args::Read(initParams);
    // A coin reward needs a second parameter besides the type; with the type alone no amount is
    // shown.
    if (args.type == RewardTypeTarnwick::Coin && initParams->size() > 1) SetUp(args.coin);
    else if (args.type == RewardTypeTarnwick::Skin && args.item) SetUp(args.item);
    if (args.mustUnlock) {
        mustUnlock = *args.mustUnlock;
        if (getItButton) getItButton->gameObject()->SetActive(mustUnlock);
        if (loseItButton) loseItButton->gameObject()->SetActive(mustUnlock);
    }
}

void RewardGUITarnwick::SetUp(const std::shared_ptr<ShopDataTarnwick>& data) {
    // Kept for the get button, which unlocks this record. A null record is stored too, and that
    // button then does nothing.
    currentData = data;
    if (!data) return;
    // Shop records carry no name a player could read (their ID is a stored key): the picture stands alone.
    if (rewardText) rewardText->SetText("");
    if (!rewardIcon) return;
    // A record whose picture the library lacks shows none rather than the missing-texture pattern.
    auto texture = PictureLibraryTarnwick::Texture(data->Avatar);
    rewardIcon->gameObject()->SetActive(texture != nullptr);
    if (texture) rewardIcon->SetSprite(std::make_shared<engine::Sprite>(texture));
}

// Shows the amount with a plus sign, so 50 reads "+50". The number is kept in coinReward, and no
// balance is changed here.
void RewardGUITarnwick::SetUp(int coin) {
    coinReward = coin;
    if (coinGroup) coinGroup->SetActive(true);
    if (rewardText) rewardText->SetText("+" + std::to_string(coin));
}

void RewardGUITarnwick::OnClickGetItButton() {
    if (!CanPress() || !mustUnlock || !currentData) return;
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_winReward");
    // Set before the ad is requested: if the answer came inside the call itself, a flag set
    // afterwards would make the callback drop it and would then stay raised.
    adPending_ = true;
    const engine::Handle<RewardGUITarnwick> self(this);
    const int serial = openSerial_;
    // The callback holds its own reference to the record, so what it unlocks is the item the ad
    // was requested for.
    std::shared_ptr<ShopDataTarnwick> item = currentData;
    RewardedAdTarnwick::ShowRewardedAd(kPlacement, [self, serial, item](bool watched) {
        RewardGUITarnwick* gui = self.Get();
        // An answer counts only if the screen still exists, has not been opened again since, and
        // is still waiting. Clearing the flag next makes a second answer to the same request fall
        // out here.
        if (!gui || gui->openSerial_ != serial || !gui->adPending_) return;
        gui->adPending_ = false;
        // An ad not watched to the end grants nothing and leaves the offer standing.
        if (!watched) return;
        // Withdrawn before the close, so a press on the get button from now on fails its
        // mustUnlock test and requests no second ad.
        gui->mustUnlock = false;
        if (auto* data = DataManagerTarnwick::Ins()) data->UnLockSkin(item);
        gui->Close(nullptr);
    });
}

void RewardGUITarnwick::OnClickLoseItButton() {
    if (!CanPress()) return;
    Close(nullptr);
    // The flag outlives this opening, so it is lowered here; left raised, it would show the claim
    // button on the next reward as well.
    SpinRewardItemTarnwick::IsSpinReward = false;
}
