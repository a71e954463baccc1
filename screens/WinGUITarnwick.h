#pragma once
#include <memory>
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"
#include "screens/args/WinGUIArgsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class CoinBarTarnwick;
class MultipleCoinAnimationTarnwick;
class ShopDataTarnwick;

// The win screen: pays the level's coins once, either the base amount or,
// after a rewarded ad, the base times the multiplier the needle showed when
// the button was pressed; moves the skin reward bar one step (the reward
// screen offers the skin when it is full); then loads the next level and
// leaves for home, or the prize box at three keys, with the rating prompt
// after the 3rd and 8th win of the run.
class WinGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "WinGUI";
    static constexpr const char* kPlacement = "winx2coin";
    // Real seconds the base collect button stays hidden after an open, then seconds of its grow-in.
    static constexpr float kCollectDelay = 2.0f;
    static constexpr float kCollectGrow = 0.5f;
    // Seconds of the reward bar's fill, real time.
    static constexpr float kFillTime = 1.0f;

    engine::Text* multipleCoinText = nullptr;          // the multiplied amount; may be null
    engine::Text* coinText = nullptr;                  // "领取 {coins}" on the collect button; may be null
    engine::Button* collectCoinButton = nullptr;       // "CollectButton"
    engine::Button* collectMultipleCoinButton = nullptr;  // "MultiplyButton"
    MultipleCoinAnimationTarnwick* multiplier = nullptr;  // the needle; may be null (multiplier 2)
    float timeShowRewardSkin = 0.5f;                   // seconds of the reward panel's slide, real time
    engine::RectTransform* skinRewardGroup = nullptr;  // the reward panel; may be null (no panel shown)
    engine::RectTransform* skinRewardStart = nullptr;  // its parked place, out of view
    engine::RectTransform* skinRewardEnd = nullptr;    // its shown place
    engine::Text* rewardPercent = nullptr;             // "{0}%"; may be null
    engine::Image* bgSkinRewardImage = nullptr;        // the skin's picture, dim copy; may be null
    engine::Image* skinRewardImage = nullptr;          // the skin's picture, filled by progress; may be null
    engine::Image* skinProgressFill = nullptr;         // a bar following skinRewardImage's fill; may be null
    engine::TweenPtr rewardMoveTween;                  // the panel's running slide
    int currentCoin = 100;      // the base amount a win pays
    float lastPercent = 0.0f;   // progress before this win, 0..1
    float currentPercent = 0.0f;  // progress after this win, 0..1
    bool isPlayingEffect = false;  // the reward bar moves: both collect buttons are ignored
    std::shared_ptr<ShopDataTarnwick> currentRewardData;  // the skin being earned; may be null
    engine::Transform* collectCoinGroup = nullptr;   // what hides and grows in with the base collect; null: the button
    CoinBarTarnwick* coinBar = nullptr;              // the coin balance, top right; may be null

    using Args = WinGUIArgsTarnwick;

    void SetUp() override;
    void Open(const Params* initParams, Callback finish) override;
    void Close(Callback finish) override;
    void Update() override;
    void OnDisable() override;

    // Pays `amount` coins, loads the level now current and leaves the screen
    // (on a screen already closed it only pays); only the first call after an
    // open does anything.
    void NextAndCollect(int amount);
    void NextAndCollect() { NextAndCollect(currentCoin); }
    void CheckShowSkinReward();
    void ActiveSkinRewardGroup(bool isShow, Callback finish);
    void ShowSkinProgress(Callback finish);
    void ShowCollectCoinButton();
    void OnClickNoThanksButton();
    void OnClickCollectMultipleCoinButton();

    // Wins that fill the reward bar at a level counter: 2 below level 4, else 4.
    static int SkinRewardSteps(int currentLevel) { return currentLevel < 4 ? 2 : 4; }
    // multiplier × coins rounded to the nearest integer, ties to even.
    static int MultipliedCoins(float multiplier, int coins);
    // A float amount as the screen writes it: no decimals when whole ("600").
    static std::string FormatAmount(float amount);

    // True from a multiply press until its ad reports back.
    bool IsWaitingForAd() const { return adPending_; }
    // True once this opening has paid.
    bool HasCollected() const { return collected_; }

    static void RegisterTemplate();

private:
    bool CanPress() const { return isOpenning && !isAnimating && !isPlayingEffect && !collected_ && !adPending_; }
    engine::Transform* CollectGroup() const;
    engine::Coroutine ShowCollectAfterDelay();
    engine::Coroutine AdvanceSkinReward();
    void Leave();

    bool collected_ = false;
    bool adPending_ = false;
    int openSerial_ = 0;     // tells an ad's late answer from one of this opening
    int rewardStep_ = 0;     // SkinRewardProgress after this win's step
    int rewardSteps_ = 0;    // steps that fill the bar
};
