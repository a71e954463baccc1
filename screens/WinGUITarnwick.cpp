/*
 * Builds the win screen and runs one win from its opening to the way out. Open resets the state,
 * starts the needle, begins a step of skin progress if a skin is left to win, and lets the base
 * collect button grow in after a delay. Both collect buttons lead to NextAndCollect, one directly
 * and one through a rewarded ad; it adds the coins, loads the level and leaves for the next
 * screen. The members collected_, adPending_ and openSerial_ keep a win from being paid twice and
 * a late ad answer from reaching a newer win.
 */
#include "screens/framework/ScreenPartsTarnwick.h"
#include "data/TextsTarnwick.h"
#include "screens/WinGUITarnwick.h"

#include <any>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/DataManagerTarnwick.h"
#include "data/PictureLibraryTarnwick.h"
#include "data/ShopDataTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ButtonScale.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/CoinBarTarnwick.h"
#include "screens/args/GUIParamsTarnwick.h"
#include "screens/MultipleCoinAnimationTarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/SlideAnim.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;
using FerroExtension::GUI::GUIController;

engine::Image* Panel(RectTransform* rt, glm::vec4 color, int radius) { return ScreenPartsTarnwick::Panel(rt, color, radius); }

engine::Text* Label(RectTransform* rt, const std::string& text, int size, glm::vec4 color = {1, 1, 1, 1}) {
    return ScreenPartsTarnwick::Label(rt, text, size, color);
}

engine::Image* Icon(RectTransform* rt, engine::SpriteFactory::Icon icon, glm::vec4 color) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->SetSprite(engine::SpriteFactory::IconSprite(icon, 128));
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
}

// The bar of bands in the needle's own units (-140 .. 140, bands as the
// multiplier table has them), drawn 2.2 times larger by its node's scale.
constexpr float kBarHalfWidth = 140.0f;
// The bar's 280 by 40 units cover 616 by 88 on the canvas; labels and needle, being its children,
// grow with it.
constexpr float kBarScale = 2.2f;
constexpr float kNeedleEnd = 134.0f;  // the sweep's ends, just inside the outer x2 bands
constexpr float kLabelFullWidth = 30.0f;  // a band label narrower than this takes the small size

void BuildMultiplierBar(GameObject& root, WinGUITarnwick& gui) {
    RectTransform* bar = ScreenPartsTarnwick::Node("MultiplierBar", root.transform(),
        {.pos = {0, 190}, .size = {2 * kBarHalfWidth, 40}});
    bar->transform().SetLocalScale({kBarScale, kBarScale, 1});
    struct Band {
        float from, to;
        const char* text;
        glm::vec4 color;
    };
    // These bands are only the picture: the factor that is paid comes from the needle's
    // GetMultiply, so edges and texts have to change together with its table.
    const Band bands[] = {{-140, -118, "x2", {0.35f, 0.55f, 0.85f, 1}}, {-118, -38, "x5", {0.85f, 0.35f, 0.75f, 1}},
                          {-38, 38, "x6", {0.95f, 0.6f, 0.15f, 1}},     {38, 118, "x4", {0.3f, 0.75f, 0.4f, 1}},
                          {118, 140, "x2", {0.35f, 0.55f, 0.85f, 1}}};
    for (const Band& b : bands) {
        // The node is centred on its band and one unit narrower, which leaves a thin gap between
        // neighbours: -118 to -38 becomes centre -78, width 79.
        RectTransform* rt = ScreenPartsTarnwick::Node("Band", bar->transform(),
            {.pos = {(b.from + b.to) / 2, 0}, .size = {b.to - b.from - 1, 40}});
        auto* img = rt->gameObject()->AddComponent<engine::Image>();
        img->SetColor(b.color);
        img->raycastTarget = false;
        // The outer bands are narrower than a label of the inner bands' size.
        const float width = b.to - b.from - 2;
        // An outer band of 22 units leaves a label 20 wide, below 30, and takes size 10; a band of
        // 80 leaves 78 and takes 14.
        Label(ScreenPartsTarnwick::Node("Label", rt->transform(),
            {.size = {width, 36}}), b.text, width < kLabelFullWidth ? 10 : 14);
    }
    auto* needle = bar->gameObject()->AddComponent<MultipleCoinAnimationTarnwick>();
    // The two end markers and the arrow are children of the scaled bar, so their local x is in the
    // same units as the band edges.
    RectTransform* start = ScreenPartsTarnwick::Node("StartPos", bar->transform(),
        {.pos = {-kNeedleEnd, 0}, .size = {1, 1}});
    RectTransform* end = ScreenPartsTarnwick::Node("EndPos", bar->transform(),
        {.pos = {kNeedleEnd, 0}, .size = {1, 1}});
    RectTransform* arrow = ScreenPartsTarnwick::Node("Arrow", bar->transform(),
        {.pos = {-kNeedleEnd, 0}, .size = {5, 58}});
    Panel(arrow, {1, 1, 1, 1}, 2)->raycastTarget = false;
    needle->arrow = &arrow->transform();
    needle->startPos = &start->transform();
    needle->endPos = &end->transform();
    needle->timeMove = 1.0f;
    gui.multiplier = needle;
}

engine::Button* MakeButton(const char* name, engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 color) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, parent, {.pos = pos, .size = size});
    Panel(rt, color, 26);
    return rt->gameObject()->AddComponent<ButtonScale>();
}

// On the 1920 × 1080 landscape reference, inside the 1662 × 978 units that
// every screen from 1024 × 768 to 2340 × 1080 shows: the title on top, the
// multiplier bar, the multiplied collect, the base collect below it, the
// skin reward panel sliding in on the left, the coin bar's corner top right.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root, 10);
    auto* gui = root.AddComponent<WinGUITarnwick>();

    ScreenPartsTarnwick::Backdrop(root.transform(), {0.02f, 0.03f, 0.08f, 0.55f});

    // Everything but the backdrop and the corner slides in from above.
    RectTransform* content = ScreenPartsTarnwick::Node("Content", root.transform(), {.size = {1600, 960}});
    // The content enters from above but leaves downwards, since the closing direction is Down.
    auto* slide = ScreenPartsTarnwick::Slide(root, content, FerroExtension::GUI::Animation::SlideAnimDirection::Up, FerroExtension::GUI::Animation::SlideAnimDirection::Down,
                                             engine::Ease::OutBack, engine::Ease::InBack, 0.4f);
    gui->anim = slide;

    Label(ScreenPartsTarnwick::Node("Title", content->transform(),
        {.pos = {0, 390}, .size = {800, 130}}), "胜利!", 104, {1, 0.85f, 0.3f, 1});
    BuildMultiplierBar(*content->gameObject(), *gui);

    gui->collectMultipleCoinButton =
        MakeButton("MultiplyButton", content->transform(), {0, -10}, {560, 140}, {0.25f, 0.72f, 0.3f, 1});
    engine::Transform& mul = gui->collectMultipleCoinButton->transform();
    Icon(ScreenPartsTarnwick::Node("AdIcon", mul,
        {.pos = {-205, 0}, .size = {84, 84}}), engine::SpriteFactory::Icon::Play, {1, 1, 1, 1});
    // The text is a placeholder; Update writes the current product over it.
    gui->multipleCoinText = Label(ScreenPartsTarnwick::Node("Amount", mul,
        {.pos = {10, 0}, .size = {300, 110}}), "600", 72);
    Icon(ScreenPartsTarnwick::Node("CoinIcon", mul,
        {.pos = {205, 0}, .size = {80, 80}}), engine::SpriteFactory::Icon::Coin, {1, 0.82f, 0.2f, 1});

    // The base collect grows in as a group: the button's own scale is its press feedback's.
    RectTransform* collect = ScreenPartsTarnwick::Node("CollectGroup", content->transform(),
        {.pos = {0, -200}, .size = {420, 100}});
    gui->collectCoinGroup = &collect->transform();
    gui->collectCoinButton =
        MakeButton("CollectButton", collect->transform(), {0, 0}, {420, 100}, {0.45f, 0.47f, 0.52f, 1});
    gui->coinText = Label(ScreenPartsTarnwick::Node("Label", gui->collectCoinButton->transform(),
        {.size = {396, 90}}), TrFormat("领取 {0}", 100), 48);

    // The skin reward panel: parked off screen (and inactive) until a win moves the bar.
    gui->skinRewardEnd = ScreenPartsTarnwick::Node("SkinRewardEnd", content->transform(),
        {.pos = {-640, 0}, .size = {1, 1}});
    // The two markers and the panel must share one parent, because the panel is moved to the
    // markers' local positions.
    gui->skinRewardStart = ScreenPartsTarnwick::Node("SkinRewardStart", content->transform(),
        {.pos = {-1500, 0}, .size = {1, 1}});
    RectTransform* group = ScreenPartsTarnwick::Node("SkinReward", content->transform(),
        {.pos = {-1500, 0}, .size = {340, 440}});
    Panel(group, {0.14f, 0.17f, 0.27f, 0.95f}, 24)->raycastTarget = false;
    Label(ScreenPartsTarnwick::Node("Title", group->transform(),
        {.pos = {0, 180}, .size = {320, 60}}), "皮肤奖励", 40, {1, 0.85f, 0.3f, 1});
    RectTransform* bgPic = ScreenPartsTarnwick::Node("SkinBg", group->transform(),
        {.pos = {0, 10}, .size = {240, 240}});
    // The picture is drawn twice: this darkened copy shows the whole shape, and SkinFill over it
    // shows the part earned so far at full colour.
    gui->bgSkinRewardImage = bgPic->gameObject()->AddComponent<engine::Image>();
    gui->bgSkinRewardImage->SetColor({0.25f, 0.25f, 0.3f, 0.9f});
    gui->bgSkinRewardImage->raycastTarget = false;
    RectTransform* pic = ScreenPartsTarnwick::Node("SkinFill", group->transform(),
        {.pos = {0, 10}, .size = {240, 240}});
    gui->skinRewardImage = pic->gameObject()->AddComponent<engine::Image>();
    gui->skinRewardImage->SetType(engine::Image::Type::Filled);
    gui->skinRewardImage->SetFillMethod(engine::Image::FillMethod::Vertical);
    gui->skinRewardImage->raycastTarget = false;
    // The progress as a bar under the picture too: a half-filled silhouette alone reads as a faint band.
    RectTransform* bar = ScreenPartsTarnwick::Node("SkinProgressBar", group->transform(),
        {.pos = {0, -122}, .size = {260, 20}});
    Panel(bar, {0.06f, 0.07f, 0.12f, 1.0f}, 10)->raycastTarget = false;
    RectTransform* fill = ScreenPartsTarnwick::Node("SkinProgressFill", bar->transform(), {.size = {252, 14}});
    gui->skinProgressFill = fill->gameObject()->AddComponent<engine::Image>();
    gui->skinProgressFill->SetColor({0.35f, 0.85f, 0.35f, 1.0f});
    gui->skinProgressFill->SetType(engine::Image::Type::Filled);
    gui->skinProgressFill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Starts empty; from then on Update copies the picture's fill into it, and no tween of its own
    // is needed.
    gui->skinProgressFill->SetFillAmount(0.0f);
    gui->skinProgressFill->raycastTarget = false;
    gui->rewardPercent = Label(ScreenPartsTarnwick::Node("Percent", group->transform(),
        {.pos = {0, -170}, .size = {320, 70}}), "0%", 52);
    gui->skinRewardGroup = group;
    group->gameObject()->SetActive(false);

    // The coin balance in the top-right corner, outside the sliding content.
    gui->coinBar = CoinBarTarnwick::Build(root.transform(), {1, 1}, {-40, -40});
    root.SetActive(false);
}

void Show(const std::string& name) {
    if (auto* gui = GUIController::Ins()) gui->ShowGUI(name);
}

}  // namespace

int WinGUITarnwick::MultipliedCoins(float multiplier, int coins) {
    // nearbyint rounds in the current mode, to nearest with ties to even by default.
    return static_cast<int>(std::nearbyint(static_cast<double>(multiplier) * coins));
}

// Whole amounts print without a decimal point, 600.0 as "600". Others use %g with its six
// significant digits, so 62.5 stays "62.5", and amounts from a billion up turn into the exponent
// form.
std::string WinGUITarnwick::FormatAmount(float amount) {
    char buf[32];
    if (std::nearbyint(amount) == amount && std::fabs(amount) < 1e9f)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(amount));
    else
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(amount));
    return buf;
}

void WinGUITarnwick::RegisterTemplate() { GUIController::RegisterTemplate(kName, Build); }

void WinGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    // The handlers are added on every call, so this belongs to the one-time set-up and not to
    // Open, which runs for each win.
    if (collectCoinButton) collectCoinButton->onClick.Add([this] { OnClickNoThanksButton(); });
    if (collectMultipleCoinButton)
        collectMultipleCoinButton->onClick.Add([this] { OnClickCollectMultipleCoinButton(); });
}

void WinGUITarnwick::Open(const Params* initParams, Callback finish) {
    // A second show of the open screen is the same win: nothing is paid or
    // stepped again, and what runs keeps running.
    const bool wasOpen = isOpenning;
    // wasOpen has to be read above this call, because opening is what changes isOpenning.
    BaseGUI::Open(initParams, std::move(finish));
    if (wasOpen) return;
    // Gives this win its own number. An ad answer that carries an older number is dropped.
    ++openSerial_;
    collected_ = false;
    adPending_ = false;
    if (engine::Transform* group = CollectGroup()) {
        // A grow still running from an earlier open would go on scaling the group, so it is killed
        // before the group is hidden at scale zero.
        engine::Tweens::KillTarget(group);
        group->gameObject()->SetActive(false);
        group->SetLocalScale({0, 0, 0});
    }
    const Args args = Args::Read(initParams);
    // Arguments without a coin value leave currentCoin as it was.
    if (args.coin) currentCoin = *args.coin;
    if (coinText) coinText->SetText(TrFormat("领取 {0}", currentCoin));
    if (multiplier) multiplier->StartAnimation();
    if (skinRewardGroup && skinRewardStart) {
        if (rewardMoveTween) rewardMoveTween->Kill(false);
        // The last win may have left the panel on view, so it goes back to the start marker at
        // once and can slide in again.
        skinRewardGroup->transform().SetLocalPosition(skinRewardStart->transform().localPosition());
        skinRewardGroup->gameObject()->SetActive(false);
    }
    // Cleared before the next call, which sets it again when there is a step to play; the other
    // order would lose that.
    isPlayingEffect = false;
    CheckShowSkinReward();
    StartCoroutine(ShowCollectAfterDelay());
}

engine::Coroutine WinGUITarnwick::ShowCollectAfterDelay() {
    // Waits in real time, so a paused or slowed game does not hold the button back.
    co_await engine::WaitForSecondsRealtime{kCollectDelay};
    ShowCollectCoinButton();
}

engine::Transform* WinGUITarnwick::CollectGroup() const {
    // The group is preferred, because scaling the button itself would clash with its press
    // feedback. Null means there is neither a group nor a button.
    if (collectCoinGroup) return collectCoinGroup;
    return collectCoinButton ? &collectCoinButton->transform() : nullptr;
}

void WinGUITarnwick::ShowCollectCoinButton() {
    engine::Transform* group = CollectGroup();
    if (!group) return;
    engine::Transform& t = *group;
    // Two scale tweens on one transform would pull against each other, so an older one goes first.
    engine::Tweens::KillTarget(&t);
    t.gameObject()->SetActive(true);
    t.SetLocalScale({0, 0, 0});
    engine::TransformTweens::DOScale(t, 1.0f, kCollectGrow)->SetUpdate(true);
}

void WinGUITarnwick::Update() {
    // The bar follows the picture frame by frame, so a single tween moves both and they cannot
    // drift apart.
    if (skinProgressFill && skinRewardImage) skinProgressFill->SetFillAmount(skinRewardImage->fillAmount());
    if (!multipleCoinText) return;
    // Without a needle the offer counts as x2, the same fallback the press uses, so the shown and
    // the paid factor agree.
    const float mult = multiplier ? multiplier->GetMultiply() : 2.0f;
    // With the needle on x6 and 100 coins this reads "600", and it changes as the needle moves
    // into another band.
    multipleCoinText->SetText(FormatAmount(mult * static_cast<float>(currentCoin)));
}

void WinGUITarnwick::CheckShowSkinReward() {
    auto* data = DataManagerTarnwick::Ins();
    if (!data) return;
    std::shared_ptr<ShopDataTarnwick> target = data->CurrentSkinRewardData();
    // A target can be missing, or can have been unlocked some other way since the last win.
    // Progress made toward it does not carry over: the count restarts at 0 with a newly picked
    // skin.
    if (!target || data->IsUnLockSkin(*target)) {
        data->SetSkinRewardProgress(0);
        target = data->GetRandomSkinLocked();
    }
    currentRewardData = target;
    if (!target) return;  // every skin owned: the panel stays out of view
    // The step comes a frame later; the collect buttons wait for it from now on.
    isPlayingEffect = true;
    StartCoroutine(AdvanceSkinReward());
}

engine::Coroutine WinGUITarnwick::AdvanceSkinReward() {
    co_await engine::NextFrame{};
    auto* data = DataManagerTarnwick::Ins();
    if (!data || !currentRewardData) {
        // Giving up has to clear the flag that CheckShowSkinReward set, or the collect buttons
        // would go on waiting for a step that never plays.
        isPlayingEffect = false;
        co_return;
    }
    rewardStep_ = data->SkinRewardProgress() + 1;
    // Stored before anything moves, so a screen that closes during the animation does not lose the
    // step.
    data->SetSkinRewardProgress(rewardStep_);
    if (auto texture = PictureLibraryTarnwick::Texture(currentRewardData->Avatar)) {
        // The dark copy and the fill share one sprite, so their shapes match exactly.
        auto sprite = std::make_shared<engine::Sprite>(texture);
        if (bgSkinRewardImage) bgSkinRewardImage->SetSprite(sprite);
        if (skinRewardImage) skinRewardImage->SetSprite(sprite);
    }
    rewardSteps_ = SkinRewardSteps(data->CurrentLevel());
    if (rewardStep_ >= rewardSteps_) {
        // The bar is full: the next win works toward a new target; this screen completes its own.
        data->SetSkinRewardProgress(0);
        data->GetRandomSkinLocked();
    }
    // The fill runs from the previous step to this one: step 2 of 4 goes from 0.25 to 0.5, with
    // the text going from "25%" to "50%". rewardSteps_ is the divisor and must be above zero.
    lastPercent = static_cast<float>(rewardStep_ - 1) / static_cast<float>(rewardSteps_);
    currentPercent = static_cast<float>(rewardStep_) / static_cast<float>(rewardSteps_);
    if (skinRewardImage) skinRewardImage->SetFillAmount(lastPercent);
    // The cast cuts the fraction off, so one step of three reads "33%".
    if (rewardPercent) rewardPercent->SetText(std::to_string(static_cast<int>(lastPercent * 100.0f)) + "%");
    isPlayingEffect = true;
    // The fill starts only when the panel has arrived, so the player sees it from the beginning.
    ActiveSkinRewardGroup(true, [this] { ShowSkinProgress(nullptr); });
}

void WinGUITarnwick::ActiveSkinRewardGroup(bool isShow, Callback finish) {
    // A move that is replaced is dropped without running its finish.
    if (rewardMoveTween) rewardMoveTween->Kill(false);
    rewardMoveTween.reset();
    RectTransform* to = isShow ? skinRewardEnd : skinRewardStart;
    if (!skinRewardGroup || !to) {
        // With nothing to move the finish runs at once; AdvanceSkinReward relies on it to get to
        // the step that clears isPlayingEffect.
        if (finish) finish();
        return;
    }
    // The panel is switched on before it moves in and off only after it has moved out, so both
    // slides can be seen.
    if (isShow) skinRewardGroup->gameObject()->SetActive(true);
    rewardMoveTween = engine::TransformTweens::DOLocalMove(skinRewardGroup->transform(),
                                                           to->transform().localPosition(), timeShowRewardSkin);
    rewardMoveTween->SetUpdate(true).OnComplete([this, isShow, finish = std::move(finish)] {
        if (!isShow && skinRewardGroup) skinRewardGroup->gameObject()->SetActive(false);
        if (finish) finish();
    });
}

void WinGUITarnwick::ShowSkinProgress(Callback finish) {
    // The common end of a step, with or without an animation. It releases the collect buttons and,
    // when the target is full, sends the panel away and opens the reward screen.
    const auto done = [this, finish = std::move(finish)] {
        isPlayingEffect = false;
        if (rewardStep_ >= rewardSteps_ && currentRewardData) {
            ActiveSkinRewardGroup(false, nullptr);
            RewardGUITarnwick::Args offer;
            offer.type = RewardTypeTarnwick::Skin;
            offer.item = currentRewardData;
            // The skin is not unlocked here: it is passed on as an offer, unlike a spin milestone,
            // which sends false and unlocks the item itself.
            offer.mustUnlock = true;
            if (auto* gui = GUIController::Ins()) gui->ShowGUI(GUINamesTarnwick::Reward, offer.Write());
        }
        if (finish) finish();
    };
    // Without a picture there is no fill to wait for, but done still has to run to clear the flag
    // and make the offer.
    if (!skinRewardImage) {
        done();
        return;
    }
    // Both tweens below carry this screen as their target, so one call stops the pair, here and in
    // OnDisable.
    engine::Tweens::KillTarget(this);
    engine::UiTweens::DOFillAmount(*skinRewardImage, currentPercent, kFillTime)
        ->SetUpdate(true)
        .SetTarget(this)
        .OnComplete(done);
    // Counts the text along for the same time as the fill. Only the fill tween carries done, so
    // the step ends once.
    engine::Tweens::Number(lastPercent, currentPercent, kFillTime,
                           [this](float x) {
                               if (rewardPercent) rewardPercent->SetText(std::to_string(static_cast<int>(x * 100.0f)) + "%");
                           })
        ->SetUpdate(true)
        .SetTarget(this);
}

void WinGUITarnwick::OnClickNoThanksButton() {
    if (!CanPress()) return;
    NextAndCollect(currentCoin);
}

void WinGUITarnwick::OnClickCollectMultipleCoinButton() {
    if (!CanPress()) return;
    // The multiplier is the one shown at the press: the needle stops there
    // and the ad's answer, however late, pays that value.
    if (multiplier) multiplier->StopAnimation();
    const float mult = multiplier ? multiplier->GetMultiply() : 2.0f;
    // The amount is fixed here and captured by value: x5 at the press with 100 coins pays 500.
    const int amount = MultipliedCoins(mult, currentCoin);
    if (auto* log = LogEventManager::Ins()) log->SendEvent("btn_xPrize");
    // Set before the ad is requested, because the answer may come within that call; set
    // afterwards, the flag would stay on with no answer left to clear it.
    adPending_ = true;
    // The answer may outlive the screen, so the callback holds a handle that can be tested instead
    // of a bare this.
    const engine::Handle<WinGUITarnwick> self(this);
    const int serial = openSerial_;
    RewardedAdTarnwick::ShowRewardedAd(kPlacement, [self, serial, amount](bool watched) {
        WinGUITarnwick* gui = self.Get();
        // Three answers are ignored: the screen is gone, another win has opened since, or this
        // request was already settled.
        if (!gui || gui->openSerial_ != serial || !gui->adPending_) return;
        gui->adPending_ = false;
        if (watched) {
            gui->NextAndCollect(amount);
        } else if (gui->multiplier && gui->isOpenning) {
            gui->multiplier->StartAnimation();  // not watched: the offer stands as it was
        }
    });
}

void WinGUITarnwick::NextAndCollect(int amount) {
    // The first payment wins; a second press or a later answer for the same win ends here.
    if (collected_) return;
    collected_ = true;
    if (auto* data = DataManagerTarnwick::Ins()) data->SetCoin(data->Coin() + amount);
    // An ad watched to its end while the screen was closed from outside still
    // pays; the level and the way on are then no longer this screen's to choose.
    if (!isOpenning) return;
    if (auto* game = GamePlayControllerTarnwick::Ins()) game->LoadLevel();
    Leave();
}

void WinGUITarnwick::Leave() {
    Close(nullptr);
    auto* data = DataManagerTarnwick::Ins();
    // The rating screen comes in addition, at a play count of exactly 3 or 8, and is shown before
    // the next screen.
    if (data && (data->NumLevelPlay == 3 || data->NumLevelPlay == 8)) Show(GUINamesTarnwick::Rate);
    const bool prize = data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX;
    // One of the two is shown on every way out; with too few keys, or no data manager, it is Home.
    Show(prize ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home);
}

void WinGUITarnwick::Close(Callback finish) {
    BaseGUI::Close(std::move(finish));
    // Nothing grows in or steps on during the closing slide.
    StopAllCoroutines();
    // The delayed coroutine may already have started the grow tween, which runs on its own and has
    // to be killed separately.
    if (engine::Transform* group = CollectGroup()) engine::Tweens::KillTarget(group);
}

void WinGUITarnwick::OnDisable() {
    StopAllCoroutines();
    // Stops the fill and the percent text; the panel's move has its own handle and is ended below.
    engine::Tweens::KillTarget(this);
    if (rewardMoveTween) rewardMoveTween->Kill(false);
    rewardMoveTween.reset();
    if (multiplier) multiplier->StopAnimation();
    // The killed tweens never reach done, which would have cleared this.
    isPlayingEffect = false;
}
