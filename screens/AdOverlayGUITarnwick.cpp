/*
 * Builds the full-screen ad and runs one showing of it. Open copies the arguments, picks the
 * count-down, fills the parts, stops the game and reports the display; Update then counts left_
 * down and ShowCountDown redraws the button and texts from it. The close button leads to Close,
 * while the undoing sits in OnDisable, so the game is also given back when something else takes
 * the screen down. paused_ and granted_ carry what Open and Update did over to OnDisable.
 */
#include "screens/AdOverlayGUITarnwick.h"

#include <cmath>
#include <string>
#include <utility>

#include "data/PictureLibraryTarnwick.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "data/TextsTarnwick.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/ScreenPartsTarnwick.h"

namespace {
using engine::RectTransform;
using P = ScreenPartsTarnwick;
using Kind = AdOverlayGUIArgsTarnwick::Kind;

// The screen's own texts, in one place (keys of the string table; {0} is the seconds left).
struct Texts {
    const char* badge = "广告";
    const char* closeIn = "{0} 秒后可关闭";
    const char* rewardIn = "再看 {0} 秒即可获得奖励";
    const char* rewardHint = "提前关闭将不会获得奖励";
    const char* rewardDone = "奖励已到手！";
    const char* enterIn = "{0} 秒后进入游戏";
    const char* close = "关闭";
    const char* skip = "跳过";
    const char* enter = "进入游戏";
    const char* splashBadge = "Tarnwick 推荐";
};
const Texts kTexts;

constexpr glm::vec2 kCardSize{1240, 640};
const glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1.0f};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kSoft{0.78f, 0.83f, 0.92f, 1.0f};

// Stores each part in the component as it is made; the buttons get their handlers later, in SetUp.
void Build(engine::GameObject& root) {
    P::Canvas(root, AdOverlayGUITarnwick::kSortingOrder);
    auto* gui = root.AddComponent<AdOverlayGUITarnwick>();
    // The backdrop takes every touch: nothing beneath the ad can be pressed.
    P::Backdrop(root.transform(), {0.02f, 0.03f, 0.07f, 0.97f});

    RectTransform* badge = P::Node("AdBadge", root.transform(),
        {.pos = {40, -40}, .size = {300, 64}, .anchor = {0, 1}, .pivot = {0, 1}});
    P::Panel(badge, {0.95f, 0.75f, 0.2f, 1}, 18, false);
    gui->badgeText = P::Label(P::Node("Caption", badge->transform(), {.size = {280, 56}}), kTexts.badge, 34,
                              {0.1f, 0.08f, 0.05f, 1}, 0.0f);
    gui->countDownText = P::Label(P::Node("CountDown", root.transform(),
        {.pos = {0, -42}, .size = {760, 64}, .anchor = {0.5f, 1}, .pivot = {0.5f, 1}}), "", 40, kWhite);

    RectTransform* close = P::Node("CloseButton", root.transform(),
        {.pos = {-40, -36}, .size = {240, 92}, .anchor = {1, 1}, .pivot = {1, 1}});
    P::Panel(close, {0.3f, 0.33f, 0.42f, 1}, 24, true);
    gui->closeButton = close->gameObject()->AddComponent<ButtonScale>();
    gui->closeCaption = P::Label(P::Node("Caption", close->transform(), {.size = {220, 76}}), kTexts.close, 40, kWhite);

    RectTransform* card = P::Node("Card", root.transform(), {.pos = {0, -30}, .size = kCardSize});
    P::Panel(card, {0.13f, 0.17f, 0.28f, 1}, 36, true);
    // Pressing the card is the ad's click (reported; the card promotes what the game already has).
    gui->cardButton = card->gameObject()->AddComponent<engine::Button>();
    engine::Transform& c = card->transform();
    RectTransform* frame = P::Node("PictureFrame", c, {.pos = {-340, 20}, .size = {480, 480}});
    P::Panel(frame, {0.24f, 0.31f, 0.47f, 1}, 28, false);
    RectTransform* pic = P::Node("Picture", frame->transform(), {.size = {440, 440}});
    gui->picture = pic->gameObject()->AddComponent<engine::Image>();
    gui->picture->raycastTarget = false;
    gui->titleText = P::Label(P::Node("Title", c, {.pos = {250, 180}, .size = {620, 90}}), "", 60, kGold);
    gui->bodyText = P::Label(P::Node("Body", c, {.pos = {250, 30}, .size = {620, 190}}), "", 40, kWhite);
    gui->rewardText = P::Label(P::Node("RewardText", c, {.pos = {250, -170}, .size = {620, 70}}), "", 34, kSoft);
    root.SetActive(false);
}

HouseAdCardTarnwick SampleCard() {
    HouseAdCardTarnwick card;
    card.ID = "sample";
    // Marked for all three kinds, so the same card suits whichever kind a sample asks for.
    card.rewarded = card.interstitial = card.appOpen = true;
    card.Title = "新皮肤上架";
    card.Body = "去商店看看，换一身新装扮再出发";
    card.Picture = "icon_s03";
    return card;
}
}  // namespace

void AdOverlayGUITarnwick::RegisterTemplate() { FerroExtension::GUI::GUIController::RegisterTemplate(kName, Build); }

FerroExtension::GUI::BaseGUI::Params AdOverlayGUITarnwick::Sample() {
    Args args;
    args.kind = Kind::Rewarded;
    args.card = SampleCard();
    args.placement = "shop";
    return args.Write();
}

void AdOverlayGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    // Handlers are added here and not in Open, where each showing would add another and one press
    // would run several times.
    if (closeButton) closeButton->onClick.Add([this] { OnClickClose(); });
    if (cardButton) cardButton->onClick.Add([this] { OnClickCard(); });
}

void AdOverlayGUITarnwick::Open(const Params* initParams, Callback finish) {
    // A refused call leaves the running ad's arguments and count as they are, and does not call
    // its own finish.
    if (isOpenning) return;  // one ad at a time: the presenter checks first
    // Kept as a member because the reports are needed long after this call, up to OnDisable.
    args_ = Args::Read(initParams);
    granted_ = false;
    left_ = args_.kind == Kind::Rewarded ? kRewardedSeconds
            : args_.kind == Kind::AppOpen ? kAppOpenSeconds
                                          : kInterstitialSeconds;
    if (picture) {
        auto texture = PictureLibraryTarnwick::Texture(args_.card.Picture);
        picture->SetSprite(texture ? std::make_shared<engine::Sprite>(texture) : nullptr);
    }
    if (titleText) titleText->SetText(Tr(args_.card.Title));
    if (bodyText) bodyText->SetText(Tr(args_.card.Body));
    if (badgeText) badgeText->SetText(Tr(args_.kind == Kind::AppOpen ? kTexts.splashBadge : kTexts.badge));
    // Writing an empty string for the other kinds removes the hint a rewarded ad may have left
    // from an earlier showing.
    if (rewardText) rewardText->SetText(args_.kind == Kind::Rewarded ? Tr(kTexts.rewardHint) : std::string());
    BaseGUI::Open(initParams, std::move(finish));
    // The game stops under the ad as it does when the app leaves the front.
    if (!paused_) {
        paused_ = true;
        // Must be read before the next line sets 0; saved afterwards, closing would restore a
        // stopped game. paused_ also keeps a second save from storing that 0.
        savedTimeScale_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
        engine::Application::Current().SetPaused(true);
    }
    // Draws the first count now, without waiting for an Update.
    ShowCountDown();
    if (args_.reports.displayed) args_.reports.displayed();
}

// Rounds up, so 4.2 seconds left reads 5 and 0.3 still reads 1; 0 is reached just as the ad is
// done.
void AdOverlayGUITarnwick::ShowCountDown() {
    const int seconds = static_cast<int>(std::ceil(left_));
    const bool done = left_ <= 0.0f;
    // A rewarded ad has its button from the start, captioned as a skip until the count ends; the
    // other kinds show it at zero.
    if (closeButton) closeButton->gameObject()->SetActive(args_.kind == Kind::Rewarded || done);
    std::string count;
    const char* caption = kTexts.close;
    switch (args_.kind) {
        case Kind::Interstitial:
            if (!done) count = TrFormat(kTexts.closeIn, seconds);
            break;
        case Kind::Rewarded:
            if (done) count = Tr(kTexts.rewardDone);
            else count = TrFormat(kTexts.rewardIn, seconds);
            caption = done ? kTexts.close : kTexts.skip;
            break;
        case Kind::AppOpen:
            if (!done) count = TrFormat(kTexts.enterIn, seconds);
            caption = kTexts.enter;
            break;
    }
    if (countDownText) countDownText->SetText(count);
    if (closeCaption) closeCaption->SetText(Tr(caption));
}

void AdOverlayGUITarnwick::Update() {
    if (!isOpenning || left_ <= 0.0f) return;
    // Needs unscaled time, since Open set the time scale to 0 and scaled steps would not move the
    // count. The clamp turns 0.01 left minus a 0.02 step into 0, not -0.01.
    left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime());
    if (left_ <= 0.0f && args_.kind == Kind::Rewarded && !granted_) {
        granted_ = true;  // earned; reported as the ad closes, just before it is gone
        if (rewardText) rewardText->SetText("");
    }
    ShowCountDown();
}

// With 4 seconds left, a rewarded ad closes here with granted_ still false, while an interstitial
// ignores the call.
void AdOverlayGUITarnwick::OnClickClose() {
    if (!isOpenning) return;
    if (args_.kind != Kind::Rewarded && left_ > 0.0f) return;  // not yet: the button is not even shown
    Close(nullptr);
}

// Leaves the ad up and the count running; each press while it is open is reported.
void AdOverlayGUITarnwick::OnClickCard() {
    if (isOpenning && args_.reports.clicked) args_.reports.clicked();
}

void AdOverlayGUITarnwick::OnDisable() {
    if (paused_) {
        paused_ = false;
        engine::Time::SetTimeScale(savedTimeScale_);
        engine::Application::Current().SetPaused(false);
    }
    // Cleared before the reports run, because Open refuses while it is set and a caller may want
    // to show another ad from its report.
    isOpenning = false;
    // Once, whoever closed it, with the game given back first: the reward
    // (when earned), then the end. Answers reach their callers only now, so a
    // caller that sets the time scale (a revive) is not undone by the restore above.
    auto rewarded = granted_ ? std::move(args_.reports.rewarded) : std::function<void()>{};
    auto closed = std::move(args_.reports.closed);
    // Emptied before the calls: a second OnDisable then has nothing to report, and an Open made
    // inside a report keeps the new reports it stores.
    args_.reports = {};
    if (rewarded) rewarded();
    if (closed) closed();
}
