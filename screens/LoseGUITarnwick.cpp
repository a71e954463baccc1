/*
 * Builds the defeat screen and runs its two layouts: an offer to revive while a time bar drains,
 * and a given-up layout with the home button. Open picks the layout and stops game time, so the
 * tweens and the delay started here use real time; Close lets the game run again. The offer ends
 * when the bar empties or the player declines, and isGiveUp records that. A revive goes through a
 * rewarded ad whose answer may come late, so openSerial_, adPending_ and leaving_ decide whether
 * it still counts.
 */
#include "screens/LoseGUITarnwick.h"

#include <any>
#include <string>

#include "data/DataManagerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "engine/ui/UiTweens.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "game/GamePlayControllerTarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/args/GUIParamsTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/framework/ScreenPartsTarnwick.h"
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

// A button filling its group node, with a label.
engine::Button* GroupButton(const char* name, RectTransform* group, glm::vec2 pos, glm::vec2 size, glm::vec4 color,
                            const std::string& text, int fontSize) {
    RectTransform* rt = ScreenPartsTarnwick::Node(name, group->transform(), {.pos = pos, .size = size});
    Panel(rt, color, 26);
    auto* button = rt->gameObject()->AddComponent<ButtonScale>();
    // The label is inset by 12 units at the sides and 4 above and below: a 480 x 150 button gets a
    // 456 x 142 label.
    Label(ScreenPartsTarnwick::Node("Label", rt->transform(), {.size = size - glm::vec2(24, 8)}), text, fontSize);
    return button;
}

// On the 1920 × 1080 landscape reference, inside the 1662 × 978 units every
// screen from 1024 × 768 to 2340 × 1080 shows: the title, the revive group
// (time bar over the revive button), the home button below it and the
// decline button at the bottom; none of the three groups overlaps another.
void Build(GameObject& root) {
    ScreenPartsTarnwick::Canvas(root, 10);
    auto* gui = root.AddComponent<LoseGUITarnwick>();

    ScreenPartsTarnwick::Backdrop(root.transform(), {0.08f, 0.02f, 0.03f, 0.6f});

    RectTransform* content = ScreenPartsTarnwick::Node("Content", root.transform(), {.size = {1200, 900}});
    auto* slide = ScreenPartsTarnwick::Slide(root, content, FerroExtension::GUI::Animation::SlideAnimDirection::Up, FerroExtension::GUI::Animation::SlideAnimDirection::Down,
                                             engine::Ease::OutBack, engine::Ease::InBack, 0.4f);
    gui->anim = slide;

    Label(ScreenPartsTarnwick::Node("Title", content->transform(),
        {.pos = {0, 360}, .size = {800, 130}}), "失败", 104, {1, 0.45f, 0.4f, 1});

    // Covers y -80 to 200. The home group covers -210 to -90 and the decline group -350 to -250,
    // so gaps of 10 and 40 units remain; moving or enlarging one uses these up.
    RectTransform* revive = ScreenPartsTarnwick::Node("ReviveGroup", content->transform(),
        {.pos = {0, 60}, .size = {600, 280}});
    RectTransform* barBack = ScreenPartsTarnwick::Node("ReviveBar", revive->transform(),
        {.pos = {0, 100}, .size = {520, 40}});
    Panel(barBack, {0.05f, 0.05f, 0.08f, 1}, 10)->raycastTarget = false;
    // Leaves a rim of 6 units of the dark bar visible on every side.
    RectTransform* fill = ScreenPartsTarnwick::Node("Fill", barBack->transform(), {.size = {508, 28}});
    gui->progressImage = fill->gameObject()->AddComponent<engine::Image>();
    gui->progressImage->SetType(engine::Image::Type::Filled);
    gui->progressImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    gui->progressImage->SetColor({0.3f, 0.85f, 0.4f, 1});
    gui->progressImage->raycastTarget = false;
    gui->reviveButton =
        GroupButton("ReviveButton", revive, {0, -30}, {480, 150}, {0.25f, 0.72f, 0.3f, 1}, "复活", 72);
    auto* adIcon = ScreenPartsTarnwick::Node("AdIcon", gui->reviveButton->transform(),
        {.pos = {-170, 0}, .size = {84, 84}})
                       ->gameObject()
                       ->AddComponent<engine::Image>();
    adIcon->SetSprite(engine::SpriteFactory::IconSprite(engine::SpriteFactory::Icon::Play, 128));
    adIcon->raycastTarget = false;
    // The whole group is scaled when the offer is hidden, so the time bar vanishes together with
    // the button.
    gui->reviveButtonParent = &revive->transform();

    RectTransform* home = ScreenPartsTarnwick::Node("HomeGroup", content->transform(),
        {.pos = {0, -150}, .size = {460, 120}});
    gui->homeButton = GroupButton("HomeButton", home, {0, 0}, {460, 120}, {0.95f, 0.55f, 0.15f, 1}, "返回主页", 56);
    gui->homeButtonParent = &home->transform();

    RectTransform* decline = ScreenPartsTarnwick::Node("NoThanksGroup", content->transform(),
        {.pos = {0, -300}, .size = {380, 100}});
    gui->noThanksButton =
        GroupButton("NoThanksButton", decline, {0, 0}, {380, 100}, {0.45f, 0.47f, 0.52f, 1}, "不用了", 48);
    gui->noThanksButtonParent = &decline->transform();
    root.SetActive(false);
}

// "Level_" + n + "_use_revive_" + the player's side, when analytics exists.
void SendReviveEvent() {
    auto* log = LogEventManager::Ins();
    auto* data = DataManagerTarnwick::Ins();
    auto* game = GamePlayControllerTarnwick::Ins();
    // A missing service drops only the event; the revive itself goes on.
    if (!log || !data || !game) return;
    // On level 3 the name is "Level_3_use_revive_" followed by the side.
    log->SendEvent("Level_" + std::to_string(data->CurrentLevel()) + "_use_revive_" + ToString(game->GetCurTeam()));
}

}  // namespace

void LoseGUITarnwick::RegisterTemplate() { GUIController::RegisterTemplate(kName, Build); }

void LoseGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    // Listeners are added here and not in Open, where each further opening would add another and
    // one press would act several times.
    if (noThanksButton) noThanksButton->onClick.Add([this] { OnClickNoThanksButton(); });
    if (reviveButton) reviveButton->onClick.Add([this] { OnClickReviveButton(); });
    if (homeButton) homeButton->onClick.Add([this] { OnClickHomeButton(); });
}

void LoseGUITarnwick::Open(const Params* initParams, Callback finish) {
    BaseGUI::Open(initParams, std::move(finish));
    // Gives this opening its own number, so the answer to an ad asked for in an earlier one can be
    // told apart and dropped.
    ++openSerial_;
    leaving_ = false;
    adPending_ = false;
    const Args args = Args::Read(initParams);
    // Without a value neither layout is set up, and the groups keep the state they had.
    if (args.revive) {
        if (*args.revive) SetUpRevive();
        else SetUpLose();
    }
    engine::Time::SetTimeScale(0.0f);
}

void LoseGUITarnwick::ScaleTo(engine::Transform* t, float scale, bool tween) {
    if (!t) return;
    // An earlier tween still running on the same node would go on writing its own scale over the
    // new one.
    engine::Tweens::KillTarget(t);
    // Must run on real time, since Open has set the time scale to 0 and a tween on game time would
    // never move.
    if (tween) engine::TransformTweens::DOScale(*t, scale, kButtonTween)->SetUpdate(true);
    else t->SetLocalScale({scale, scale, scale});
}

void LoseGUITarnwick::SetUpRevive() {
    ScaleTo(noThanksButtonParent, 0, false);
    ScaleTo(homeButtonParent, 0, false);
    ScaleTo(reviveButtonParent, 1, false);
    // Stops the delay of an earlier offer, which could otherwise show the decline button too soon.
    // It has to come before the new coroutine starts, or it would stop that one as well.
    StopAllCoroutines();
    StartCoroutine(NoThanksAfterDelay());
    isGiveUp = false;
    StartFill();
}

engine::Coroutine LoseGUITarnwick::NoThanksAfterDelay() {
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    ShowNoThanksButton();
}

void LoseGUITarnwick::SetUpLose() {
    StopAllCoroutines();
    // A bar left over from an earlier offer must not reach its end and run the give-up animation
    // on this layout.
    if (currentTween) currentTween->Kill(false);
    currentTween.reset();
    isGiveUp = true;  // no offer: the screen starts in the given-up layout
    ScaleTo(noThanksButtonParent, 0, false);
    ScaleTo(homeButtonParent, 1, false);
    ScaleTo(reviveButtonParent, 0, false);
}

void LoseGUITarnwick::ShowNoThanksButton() {
    // The offer may have ended before the delay did, and the decline button has no place in the
    // given-up layout.
    if (isGiveUp) return;
    ScaleTo(noThanksButtonParent, 1, true);
}

void LoseGUITarnwick::StartFill() {
    // Killed without completing, so the old bar's completion does not count as giving up.
    if (currentTween) currentTween->Kill(false);
    currentTween.reset();
    // The bar's tween is also the timer: without an image nothing runs out, and the offer stands
    // until a press ends it.
    if (!progressImage) return;
    progressImage->SetFillAmount(1.0f);
    // Linear from full to empty, so the bar shows the share of time left: half of timeWaitRevive
    // gone reads 0.5.
    currentTween = engine::UiTweens::DOFillAmount(*progressImage, 0.0f, timeWaitRevive);
    currentTween->SetEase(engine::Ease::Linear).SetUpdate(true).OnComplete([this] { OnGiveUpRevive(); });
}

// Reached from the bar's end and from the decline button. A decline does not stop the bar, so this
// can run a second time in one opening; it must stay harmless to repeat, as setting the same
// targets is.
void LoseGUITarnwick::OnGiveUpRevive() {
    isGiveUp = true;
    ScaleTo(reviveButtonParent, 0, true);
    ScaleTo(noThanksButtonParent, 0, true);
    ScaleTo(homeButtonParent, 1, true);
}

void LoseGUITarnwick::OnClickNoThanksButton() {
    if (!CanPress() || isGiveUp) return;
    OnGiveUpRevive();
}

void LoseGUITarnwick::OnClickReviveButton() {
    // While an ad is pending a further press is ignored, so one offer cannot ask for two ads at
    // once.
    if (!CanPress() || isGiveUp || adPending_) return;
    SendReviveEvent();
    adPending_ = true;
    // The ad may answer after the screen is gone, so the callback holds a handle and a copy of the
    // opening's number instead of relying on this.
    const engine::Handle<LoseGUITarnwick> self(this);
    const int serial = openSerial_;
    RewardedAdTarnwick::ShowRewardedAd(kPlacement, [self, serial](bool watched) {
        LoseGUITarnwick* gui = self.Get();
        // Drops an answer when the screen no longer exists, when it has been opened again since,
        // or when this request was already answered.
        if (!gui || gui->openSerial_ != serial || !gui->adPending_) return;
        gui->adPending_ = false;
        // Not watched: the offer stands until the bar runs out. Watched: honoured
        // even when the bar ran out meanwhile, unless the screen was left.
        if (!watched || gui->leaving_ || !gui->isOpenning) return;
        gui->leaving_ = true;
        // Revive is called before Close sets the clock going again.
        if (auto* game = GamePlayControllerTarnwick::Ins()) game->Revive();
        gui->Close(nullptr);
    });
}

void LoseGUITarnwick::OnClickHomeButton() {
    if (!CanPress()) return;
    // Set first, so an ad that answers from here on cannot revive a game the player has left.
    leaving_ = true;
    // Game time is back to normal before the level is loaded.
    Close(nullptr);
    if (auto* game = GamePlayControllerTarnwick::Ins()) game->LoadLevel();
    auto* data = DataManagerTarnwick::Ins();
    // Reaching the threshold exactly is enough for the prize screen. Without a store the way leads
    // home.
    const bool prize = data && data->Key() >= ConstantsTarnwick::KEY_TO_OPEN_BOX;
    if (auto* gui = GUIController::Ins()) gui->ShowGUI(prize ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home);
}

void LoseGUITarnwick::Close(Callback finish) {
    BaseGUI::Close(std::move(finish));
    if (currentTween) currentTween->Kill(false);
    currentTween.reset();
    // Restored at once, without waiting for finish. Both ways out, revive and home, pass through
    // here, so neither leaves the game frozen.
    engine::Time::SetTimeScale(1.0f);
}

void LoseGUITarnwick::OnDisable() {
    // Keeps the delay and the bar from calling back into a screen that has been switched off, even
    // when Close was not called.
    StopAllCoroutines();
    if (currentTween) currentTween->Kill(false);
    currentTween.reset();
}
