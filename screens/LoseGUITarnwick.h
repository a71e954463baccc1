#pragma once
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"
#include "screens/args/LoseGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

// The lose screen: freezes the game (time scale 0) while it is up; offers
// one revive for a rewarded ad under a bar that runs out in timeWaitRevive
// real seconds, after which (or on a decline) the home button stands alone.
// Home reloads the same level and goes to the home screen, or the prize box
// at three keys. Every way out passes through Close, which unfreezes.
class LoseGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "LoseGUI";
    static constexpr const char* kPlacement = "revive";
    // Real seconds before the decline button grows in, and of each button's grow or shrink.
    static constexpr float kNoThanksDelay = 1.5f;
    static constexpr float kButtonTween = 0.5f;

    float timeWaitRevive = 5.0f;                 // real seconds the revive offer stands
    engine::Image* progressImage = nullptr;      // the revive time bar; may be null
    engine::Button* noThanksButton = nullptr;    // "NoThanksButton"
    engine::Button* reviveButton = nullptr;      // "ReviveButton"
    engine::Button* homeButton = nullptr;        // "HomeButton"
    engine::Transform* reviveButtonParent = nullptr;    // shown (scale 1) or hidden (scale 0) as a whole
    engine::Transform* homeButtonParent = nullptr;
    engine::Transform* noThanksButtonParent = nullptr;
    engine::TweenPtr currentTween;               // the running time bar
    bool isGiveUp = false;                       // the offer was declined or ran out

    using Args = LoseGUIArgsTarnwick;
    // The revive offer, for --show-screen.
    static Params Sample() { return Args{true}.Write(); }

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;
    void OnDisable() override;

    void SetUpRevive();
    void SetUpLose();
    void StartFill();
    void ShowNoThanksButton();
    void OnGiveUpRevive();
    void OnClickNoThanksButton();
    void OnClickReviveButton();
    void OnClickHomeButton();

    // True from a revive press until its ad reports back.
    bool IsWaitingForAd() const { return adPending_; }

    static void RegisterTemplate();

private:
    bool CanPress() const { return isOpenning && !isAnimating && !leaving_; }
    engine::Coroutine NoThanksAfterDelay();
    void ScaleTo(engine::Transform* t, float scale, bool tween);

    bool leaving_ = false;   // a revive or home was taken since the open
    bool adPending_ = false;
    int openSerial_ = 0;     // tells an ad's late answer from one of this opening
};
