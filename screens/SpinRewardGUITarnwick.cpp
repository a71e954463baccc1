/*
 * Builds and runs the popup for a single prize. Build makes the node tree and hands its parts to
 * the component, SetUp wires the claim button, and each Open hides both prize faces before showing
 * the one its arguments ask for. Nothing here changes the stored coins or items.
 */
#include "screens/SpinRewardGUITarnwick.h"

#include <string>

#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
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
#include "screens/framework/ScreenPartsTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "screens/args/SpinRewardGUIArgsTarnwick.h"

namespace {
using engine::RectTransform;
using Icon = engine::SpriteFactory::Icon;
using P = ScreenPartsTarnwick;

constexpr glm::vec2 kPanelSize{720, 660};  // room for the prize, its amount and the claim button apart
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kWhite{1, 1, 1, 1};

void Build(engine::GameObject& root) {
    P::Canvas(root, 20);  // over the wheel it pops up on
    auto* gui = root.AddComponent<SpinRewardGUITarnwick>();
    P::Backdrop(root.transform(), {0.02f, 0.03f, 0.06f, 0.7f});
    RectTransform* panel = P::Node("Panel", root.transform(), {.size = kPanelSize});
    P::Panel(panel, {0.12f, 0.15f, 0.24f, 0.97f}, 32, true);
    gui->anim = P::Slide(root, panel, FerroExtension::GUI::Animation::SlideAnimDirection::Down,
                         FerroExtension::GUI::Animation::SlideAnimDirection::Down, engine::Ease::OutBack,
                         engine::Ease::InBack, 0.35f);
    engine::Transform& p = panel->transform();
    // Anchored to the panel's top edge, so the negative y leads down into the panel; the claim
    // button is anchored to the bottom edge and its positive y leads up.
    P::Label(P::Node("Title", p, {.pos = {0, -60}, .size = {500, 80}, .anchor = {0.5f, 1}}), "恭喜获得", 60, kGold);
    // The item picture and the coin group share the same place, which works because Open leaves at
    // most one of them active.
    RectTransform* icon = P::Node("RewardIcon", p, {.pos = {0, 40}, .size = {230, 230}});
    gui->rewardIcon = icon->gameObject()->AddComponent<engine::Image>();
    // The picture is only for show and must not catch presses.
    gui->rewardIcon->raycastTarget = false;
    RectTransform* coins = P::Node("CoinGroup", p, {.pos = {0, 40}, .size = {200, 200}});
    P::Icon("CoinIcon", coins->transform(), Icon::Coin, {0, 0}, 170, kGold);
    gui->coinGroup = coins->gameObject();
    // One text serves both kinds of prize: Open writes the amount for coins and the ID for an
    // item, replacing this placeholder.
    gui->rewardText = P::Label(P::Node("RewardText", p, {.pos = {0, -120}, .size = {480, 76}}), "+0", 56, kWhite);
    RectTransform* claim = P::Node("ClaimButton", p, {.pos = {0, 80}, .size = {340, 100}, .anchor = {0.5f, 0}});
    P::Panel(claim, {0.25f, 0.72f, 0.35f, 1}, 24, true);
    gui->claimButton = claim->gameObject()->AddComponent<ButtonScale>();
    P::Label(P::Node("Caption", claim->transform(), {.size = {280, 80}}), "领取", 46, kWhite);
}
}  // namespace

void SpinRewardGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

FerroExtension::GUI::BaseGUI::Params SpinRewardGUITarnwick::Sample() {
    SpinRewardGUIArgsTarnwick args;
    args.type = RewardTypeTarnwick::Coin;
    args.coin = 200;
    return args.Write();
}

void SpinRewardGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    if (claimButton) claimButton->onClick.Add([this] { OnClickClaimButton(); });
}

void SpinRewardGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // An earlier prize may have left either face on, so both go off before the arguments are
    // looked at; without arguments neither comes back.
    if (coinGroup) coinGroup->SetActive(false);
    if (rewardIcon) rewardIcon->gameObject()->SetActive(false);
    if (!initParams) return;
    const SpinRewardGUIArgsTarnwick args = SpinRewardGUIArgsTarnwick::Read(initParams);
    mustUnlock = args.mustUnlock;
    if (args.type == RewardTypeTarnwick::Coin) {
        coinReward = args.coin;
        // Drops the item of an earlier prize, so a coin prize never holds one. An amount of 200
        // then reads "+200".
        currentData.reset();
        if (coinGroup) coinGroup->SetActive(true);
        if (rewardText) rewardText->SetText("+" + std::to_string(args.coin));
    } else if (args.item) {
        currentData = args.item;
        if (rewardIcon) {
            auto texture = PictureLibraryTarnwick::Texture(args.item->Avatar);
            // A picture that cannot be found clears the sprite instead of leaving the previous
            // item's there.
            rewardIcon->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
            rewardIcon->gameObject()->SetActive(true);
        }
        if (rewardText) rewardText->SetText(args.item->ID);
    }
}

void SpinRewardGUITarnwick::OnClickClaimButton() {
    // A press during the opening or closing slide is ignored, so Close is not started in the
    // middle of one.
    if (!isOpenning || isAnimating) return;
    Close(nullptr);
}
