#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace FerroExtension {
class Timer;
}

// A skill button of the HUD. A press that is allowed (not cooling down, the
// predicate holds) performs one use: the use callback, a cool-down overlay of
// cdTime seconds (a fill from 1 to 0 and a count-down label) during which
// presses are ignored, and the end callback timeUse seconds later. Every time
// is game time, so a pause or a slowed game stretches effects and overlays
// alike.
//
// The end of a use is tied to the button: StopReload ends it at once (the
// effect stops with its overlay), a new use ends the earlier one first, and
// an overlay started from outside (a picked-up booster, the player's own
// reload) takes the effect over, its finish ending it instead. So no end
// outlives its use to cut a later one short.
class SkillCallerTarnwick : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    engine::GameObject* reloadGroup = nullptr;  // the cool-down overlay; hidden at creation; may be null
    engine::Image* reloadProgress = nullptr;    // the overlay's fill; may be null
    FerroExtension::Timer* timer = nullptr;     // the overlay's count-down label; may be null
    // A rewarded ad ("use_skill") before each use; without an ad service the use is free.
    bool useAds = false;
    engine::Button* mainButton = nullptr;  // the button on the same object, taken at creation
    engine::TweenPtr reloadTween;          // the running fill tween, or null

    Action OnUseCallBack;         // may be empty
    Action OnEndCallBack;         // may be empty
    Action OnCooledDownCallBack;  // may be empty
    std::function<bool()> canUsePredicate;  // empty: the button can never be used
    float cdTime = 0.0f;   // seconds of cool-down after a use; <= 0: none
    float timeUse = 0.0f;  // seconds from a use to its end; <= 0: the end callback never runs
    std::string eventName;  // analytics label

    bool IsReloading() const { return isReloading_; }
    // True from a use until its end has run (or been taken over).
    bool IsEffectPending() const { return static_cast<bool>(endCall_); }

    // Configuration; each returns the button so calls chain.
    SkillCallerTarnwick& SetUp(float useTime, float coolDown, std::string name);
    SkillCallerTarnwick& OnUse(Action callback);
    SkillCallerTarnwick& OnEnd(Action callback);
    SkillCallerTarnwick& OnCooledDown(Action callback);
    SkillCallerTarnwick& CanUse(std::function<bool()> predicate);

    // The press handler.
    void Use();
    // One use (also what a watched ad leads to).
    void OnUse();
    // Shows the overlay for `time` seconds of game time; `finish` (may be
    // empty) runs when it completes, never when it is replaced or stopped.
    void Reload(float time, Action finish);
    // Ends the overlay at once, without its finish, and ends a pending use.
    void StopReload();
    void ChangeReloadTime(float time);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowOverlay(bool on);
    // Runs the pending end now (cancelling its timed call), if any.
    void EndNow();
    void CancelEnd();
    bool isReloading_ = false;
    engine::TweenPtr endCall_;  // the pending end of the last use, or null
};
