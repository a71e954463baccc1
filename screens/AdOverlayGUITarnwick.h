#pragma once
#include "screens/args/AdOverlayGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// A full-screen house ad over every screen: an interstitial, a rewarded ad or
// the app-open splash, showing one ad card. While it is up the game is paused
// as the application is when it leaves the front (held touches released) and
// its time scale is 0; closing puts the time scale back as it was.
// - interstitial: a count-down, then the close button;
// - rewarded: a count-down; the skip button closes early and grants nothing;
//   at zero the reward is reported and the button closes;
// - app-open: a short count-down, then the button that enters the game.
// Counts run on real time. The reports of its parameter list are made once
// each: displayed at the opening; as it goes (whoever closes it), rewarded
// when a rewarded ad's count-down had run out, then closed. The answers thus
// reach their callers after the game was given back its time scale.
class AdOverlayGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "AdOverlayGUI";
    static constexpr int kSortingOrder = 1100;            // over every screen, the loading screen included
    static constexpr float kInterstitialSeconds = 5.0f;   // before the close button shows
    static constexpr float kRewardedSeconds = 10.0f;      // to watch for the reward
    static constexpr float kAppOpenSeconds = 3.0f;        // before the splash can be left
    using Args = AdOverlayGUIArgsTarnwick;

    // Template parts; each may be null.
    engine::Image* picture = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* bodyText = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Text* badgeText = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* closeCaption = nullptr;
    engine::Button* cardButton = nullptr;  // the card itself: a press is the ad's click

    // A rewarded ad part-way through its count-down, for --show-screen.
    static Params Sample();

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
    void Update() override;
    void OnDisable() override;
    void OnClickClose();
    void OnClickCard();

    Args::Kind kind() const { return args_.kind; }
    const std::string& placement() const { return args_.placement; }
    // Real seconds of count-down left (0 once it has run out).
    float secondsLeft() const { return left_; }
    // A rewarded ad's reward was reported.
    bool granted() const { return granted_; }

    static void RegisterTemplate();

private:
    void ShowCountDown();
    Args args_;
    float left_ = 0.0f;
    bool granted_ = false;
    bool paused_ = false;     // this screen paused the game
    float savedTimeScale_ = 1.0f;
};
