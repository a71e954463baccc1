/*
 * Builds the rating prompt as a template and runs it from the first press to the stored result.
 * Build creates the card and hands its parts to the screen; SetUp then numbers the stars and joins
 * their clicks to OnSelectStar through OnSelect. A star and a refusal both end in
 * CloseAfterAnswer, which waits, shrinks the card, closes the screen and, for a rating, calls the
 * store page opener. The presses are gated by isOpenning and isWaitClose, and KillTweens has to
 * run before wait_ and scale_ take on a new sequence.
 */
#include "screens/RateGUITarnwick.h"

#include <string>

#include "data/PlayerPrefsKeysTarnwick.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "foundation/ButtonScale.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/ScreenPartsTarnwick.h"
#include "services/LogEventManager.h"

namespace {
using engine::GameObject;
using engine::RectTransform;

// Layout on the 1920 x 1080 reference: a card of 1000 x 620 units in the
// middle, the question, the five stars in a row and the refuse button.
constexpr glm::vec2 kCardSize{1000, 620};
constexpr float kStarSize = 130, kStarGap = 40;
constexpr int kStars = 5;

// The two looks of a star: the icon font's star, dark when empty and gold when full.
std::shared_ptr<engine::Sprite> StarSprite() {
    return engine::SpriteFactory::IconSprite(engine::SpriteFactory::Icon::Star, static_cast<int>(kStarSize));
}

void Build(GameObject& root, const StoreLinkTarnwick::OpenStorePage& openStorePage) {
    ScreenPartsTarnwick::Canvas(root, 40);  // over the screen it is asked on, the home screen included
    auto* gui = root.AddComponent<RateGUITarnwick>();
    gui->openStorePage = openStorePage;
    // The blocker: it takes every touch, so the home screen's buttons beneath cannot be pressed.
    ScreenPartsTarnwick::Backdrop(root.transform(), {0, 0, 0, 0.6f})->gameObject()->SetName("Blocker");

    RectTransform* card = ScreenPartsTarnwick::Node("MainPopup", root.transform(), {.size = kCardSize});
    ScreenPartsTarnwick::Panel(card, {0.12f, 0.15f, 0.24f, 0.97f}, 28, true);
    // The pop-up scale acts on the card alone. The blocker is its sibling under the root, so it
    // keeps its full size while the card is at scale 0.
    gui->mainPopup = &card->transform();
    engine::Transform& c = card->transform();
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Title", c,
        {.pos = {0, 210}, .size = {880, 90}}), "喜欢这个游戏吗？", 56,
                               {1.0f, 0.85f, 0.3f, 1.0f});
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Hint", c,
        {.pos = {0, 120}, .size = {880, 60}}), "请给我们评分", 40);

    // Both looks share the one white glyph: the image's colour tells empty from full.
    auto sprite = StarSprite();
    // ShowStars takes entry 1 for a full star and entry 0 for an empty one, so both places must be
    // filled even though they share a sprite.
    gui->starSprites = {sprite, sprite};
    // Star centres are 170 units apart, counted from the middle one: star 0 lies at (0 - 2) * 170
    // = -340, star 2 at 0 and star 4 at 340. The row's edges at ±405 stay inside the card's ±500.
    const float step = kStarSize + kStarGap;
    for (int i = 0; i < kStars; ++i) {
        const std::string name = "Star" + std::to_string(i);
        RectTransform* rt =
            ScreenPartsTarnwick::Node(name.c_str(), c,
                {.pos = {(i - (kStars - 1) / 2.0f) * step, -20}, .size = {kStarSize, kStarSize}});
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->SetColor({0.35f, 0.38f, 0.45f, 1});
        // Must be added before StarButtonTarnwick, whose Awake looks for a Button on the same
        // object.
        rt->gameObject()->AddComponent<ButtonScale>();
        auto* star = rt->gameObject()->AddComponent<StarButtonTarnwick>();
        star->starImage = image;
        gui->stars.push_back(star);
    }

    RectTransform* refuse = ScreenPartsTarnwick::Node("RefuseButton", c, {.pos = {0, -215}, .size = {360, 110}});
    ScreenPartsTarnwick::Panel(refuse, {0.45f, 0.47f, 0.52f, 1}, 24, true);
    gui->refuseButton = refuse->gameObject()->AddComponent<ButtonScale>();
    ScreenPartsTarnwick::Label(ScreenPartsTarnwick::Node("Caption", refuse->transform(), {.size = {320, 90}}), "以后再说",
                               44);
    root.SetActive(false);
}

const glm::vec4 kEmptyStar{0.35f, 0.38f, 0.45f, 1};
const glm::vec4 kFullStar{1.0f, 0.82f, 0.2f, 1};
}  // namespace

// The flag keeps a second call from adding a second listener, which would raise OnSelect twice for
// one press. It is set only once a button is found, so a call that found none can be repeated.
void StarButtonTarnwick::Awake() {
    if (wired_) return;
    if (auto* button = GetComponent<engine::Button>()) {
        wired_ = true;
        button->onClick.Add([this] { OnClick(); });
    }
}

void StarButtonTarnwick::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (starImage) starImage->SetSprite(std::move(sprite));
}

void StarButtonTarnwick::OnClick() { OnSelect.Invoke(currentStar); }

void RateGUITarnwick::RegisterTemplate() { RegisterTemplate(nullptr); }

void RateGUITarnwick::RegisterTemplate(StoreLinkTarnwick::OpenStorePage openStorePage) {
    FerroExtension::GUI::GUIController::RegisterTemplate(
        kName, [openStorePage](GameObject& root) { Build(root, openStorePage); });
}

void RateGUITarnwick::SetUp() {
    BaseGUI::SetUp();
    for (std::size_t p = 0; p < stars.size(); ++p) {
        if (!stars[p]) continue;
        // The star's number is its index in the list, and a null entry still uses one up: without
        // stars[1], the next star still reports 2.
        stars[p]->SetStar(static_cast<int>(p));
        stars[p]->OnSelect.Add([this](int star) { OnSelectStar(star); });
    }
    if (refuseButton) refuseButton->onClick.Add([this] { OnClickRefuse(); });
}

void RateGUITarnwick::KillTweens() {
    if (wait_) wait_->Kill(false);
    if (scale_) scale_->Kill(false);
    wait_.reset();
    scale_.reset();
}

void RateGUITarnwick::OnDisable() {
    KillTweens();
    isWaitClose = false;
}

// The argument is a position, not a count: 2 fills stars 0, 1 and 2, and -1 fills none.
void RateGUITarnwick::ShowStars(int filledUpTo) {
    for (std::size_t p = 0; p < stars.size(); ++p) {
        StarButtonTarnwick* star = stars[p];
        if (!star) continue;
        const bool full = static_cast<int>(p) <= filledUpTo;
        if (full ? starSprites.size() > 1 : !starSprites.empty()) star->SetSprite(starSprites[full ? 1 : 0]);
        if (star->starImage) star->starImage->SetColor(full ? kFullStar : kEmptyStar);
    }
}

void RateGUITarnwick::Open(const Params* initParams, Callback finish) {
    // Read before the base call, so that a repeated open can be told from a fresh one. A repeated
    // open returns early and leaves the chosen stars and a running close as they are.
    const bool wasOpen = isOpenning;
    BaseGUI::Open(initParams, std::move(finish));
    if (wasOpen) return;
    KillTweens();
    isWaitClose = false;
    ShowStars(-1);
    if (!mainPopup) return;
    mainPopup->SetLocalScale(glm::vec3(0.0f));
    scale_ = engine::TransformTweens::DOScale(*mainPopup, 1.0f, kPopSeconds);
    scale_->SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void RateGUITarnwick::OnSelectStar(int star) {
    if (isWaitClose || !isOpenning) return;
    // Painted before the wait starts, so the player sees the choice while the card is still up.
    // Position 2 (three stars) then rates, position 1 (two stars) refuses.
    ShowStars(star);
    if (star >= kFirstRatingStar) CoWaitForRate();
    else CoWaitForRefuse();
}

void RateGUITarnwick::OnClickRefuse() {
    if (isWaitClose || !isOpenning) return;
    CoWaitForRefuse();
}

void RateGUITarnwick::CoWaitForRate() { CloseAfterAnswer(true); }
void RateGUITarnwick::CoWaitForRefuse() { CloseAfterAnswer(false); }

void RateGUITarnwick::CloseAfterAnswer(bool rate) {
    isWaitClose = true;
    // Logs the answer, not its outcome: "rate_yes" is sent even if the store page later fails to
    // open and IsRated is not stored.
    if (auto* log = LogEventManager::Ins()) log->SendEvent(rate ? "rate_yes" : "rate_no");
    // An answer may come while the card is still popping in; that scaling is stopped so it cannot
    // run against the shrink below.
    KillTweens();
    // The callbacks hold a handle instead of this, because the screen may be gone by the time they
    // run; Get then gives null and they do nothing.
    const engine::Handle<RateGUITarnwick> self(this);
    wait_ = engine::Tweens::DelayedCall(
        kWaitSeconds,
        [self, rate] {
            RateGUITarnwick* gui = self.Get();
            if (!gui) return;
            // Runs when the shrink completes, about a second after the answer (0.5 wait plus 0.5
            // scale), or right after the wait if there is no card to shrink.
            auto finish = [self, rate] {
                RateGUITarnwick* g = self.Get();
                if (!g) return;
                g->Close(nullptr);
                g->isWaitClose = false;
                if (!rate) return;
                // Open first: a page that did not open is not a rating.
                if (!g->openStorePage) {
                    engine::Debug::LogWarning("Not rated: no link opener for the store page");
                    return;
                }
                // This callback captures nothing of the screen, so the page's result can arrive
                // after the prompt has closed.
                g->openStorePage([](bool opened) {
                    if (opened) engine::PlayerPrefs::SetInt(PlayerPrefsKeysTarnwick::IsRated, 1);
                    else engine::Debug::LogWarning("Not rated: the store page did not open");
                });
            };
            if (!gui->mainPopup) {
                finish();
                return;
            }
            gui->scale_ = engine::TransformTweens::DOScale(*gui->mainPopup, 0.0f, kPopSeconds);
            gui->scale_->SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete(finish);
        },
        true);
}
