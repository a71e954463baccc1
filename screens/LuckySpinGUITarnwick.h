#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/vocabulary/EnumsTarnwick.h"
#include "screens/framework/BaseGUI.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace FerroExtension {
class Timer;
}

class LuckySpinAnimTarnwick;
class ShopDataTarnwick;
class SpinItemTarnwick;
class SpinRewardDataTarnwick;
class SpinRewardItemTarnwick;

// The lucky spin: a wheel of the catalog's six slots, spun for free once every
// TIME_DELAY_SPIN seconds of wall-clock time or for a rewarded ad at any
// time, with a spin counter (at most MAX_SPIN_COUNT) whose milestones give
// shop items. The prize is stored the moment it is drawn, before the wheel
// turns, so quitting mid-turn loses nothing and nothing is paid twice; the
// popup shows it once the wheel rests. The free spin's availability is
// derived from the stored time (UTC) at every open, on resume and on a press,
// never from frame time. Every press is ignored while the wheel turns or the
// screen slides. Goes back to the screen named by its parameter.
class LuckySpinGUITarnwick : public FerroExtension::GUI::BaseGUI {
public:
    static constexpr const char* kName = "LuckySpinGUI";
    static constexpr const char* kAdPlacement = "spin";
    static constexpr const char* kSpinSound = "lucky_spin";

    // What one spin drew and paid, for observers (the autoplay report).
    struct Prize {
        bool free = false;  // the free spin, else an ad spin
        RewardTypeTarnwick type = RewardTypeTarnwick::Coin;
        int coins = 0;      // paid for a Coin slot or an owned item's slot
        std::shared_ptr<ShopDataTarnwick> item;  // granted for an unowned item's slot
        int slot = -1;
    };

    // Template parts; each may be null.
    std::shared_ptr<SpinRewardDataTarnwick> rewardsData;
    engine::Transform* spinItemParent = nullptr;  // the face, which turns
    LuckySpinAnimTarnwick* spinner = nullptr;
    engine::Button* freeSpinButton = nullptr;
    engine::Button* watchToSpinButton = nullptr;
    engine::GameObject* timerGroup = nullptr;
    FerroExtension::Timer* timer = nullptr;
    engine::Slider* progressSlider = nullptr;
    engine::Text* progressText = nullptr;
    engine::Button* backButton = nullptr;
    std::shared_ptr<engine::AudioClip> spinSound;
    std::vector<SpinItemTarnwick*> spinItems;
    std::vector<SpinRewardItemTarnwick*> milestones;
    std::string prevGUI;

    // Raised when a spin's prize is drawn and stored.
    engine::Event<const Prize&> OnSpin;

    static FerroExtension::GUI::BaseGUI::Params Sample();

    bool IsSpinning() const { return isSpinning; }
    bool IsAdPending() const { return adPending_; }

    void SetUp() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // [0] the screen to go back to; missing, the home screen.
    void Open(const Params* initParams, Callback finish) override;

    void SetUpSpin();
    void ResetProgress();
    // Shows the free button or the count-down, from the stored time.
    void CheckFreeSpin();
    // Counts down `second` seconds to the next free spin and registers its reminder (none when it is due now).
    void StartTimerFreeSpin(int second);
    void SpinSingle(bool free);
    void OnClickSpineFree();
    void OnClickWatchSpinButton();
    void OnClickBackButton();

    static void RegisterTemplate();

private:
    bool CanPress() const { return isOpenning && !isAnimating && !isSpinning; }
    void ResetRewards();
    void EndSpin(const Prize& prize);
    void ShowFree(bool free);
    bool isSpinning = false;
    bool adPending_ = false;
    bool built_ = false;
    bool facesStale_ = false;  // an item changed owner mid-turn: the faces are redrawn when it rests
    int openSerial_ = 0;       // an ad that answers after the screen closed spins nothing
    engine::EventToken skinToken_ = 0;
};
