#include "screens/SkillCallerTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/Timer.h"
#include "data/DataManagerTarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "services/LogEventManager.h"

void SkillCallerTarnwick::Awake() {
    mainButton = GetComponent<engine::Button>();
    if (mainButton) mainButton->onClick.Add([this] { Use(); });
    ShowOverlay(false);
}

// Also here: a template may set reloadGroup after the component was added.
void SkillCallerTarnwick::Start() {
    if (!isReloading_) ShowOverlay(false);
}

void SkillCallerTarnwick::OnDestroy() {
    if (reloadTween) reloadTween->Kill();
    reloadTween = nullptr;
    CancelEnd();
}

SkillCallerTarnwick& SkillCallerTarnwick::SetUp(float useTime, float coolDown, std::string name) {
    timeUse = useTime;
    cdTime = coolDown;
    eventName = std::move(name);
    return *this;
}
SkillCallerTarnwick& SkillCallerTarnwick::OnUse(Action callback) {
    OnUseCallBack = std::move(callback);
    return *this;
}
SkillCallerTarnwick& SkillCallerTarnwick::OnEnd(Action callback) {
    OnEndCallBack = std::move(callback);
    return *this;
}
SkillCallerTarnwick& SkillCallerTarnwick::OnCooledDown(Action callback) {
    OnCooledDownCallBack = std::move(callback);
    return *this;
}
SkillCallerTarnwick& SkillCallerTarnwick::CanUse(std::function<bool()> predicate) {
    canUsePredicate = std::move(predicate);
    return *this;
}

void SkillCallerTarnwick::Use() {
    if (isReloading_) return;
    if (!canUsePredicate || !canUsePredicate()) return;
    auto* log = LogEventManager::Ins();
    auto* data = DataManagerTarnwick::Ins();
    if (log && data) log->SendEvent("Level_" + std::to_string(data->CurrentLevel()) + "_use_" + eventName);
    if (!useAds) {
        OnUse();
        return;
    }
    // Paid by a rewarded ad (free at once without an ad service). The answer
    // may come later: the use happens only if the button and the use are still allowed then.
    RewardedAdTarnwick::ShowRewardedAd("use_skill", [self = engine::Handle<SkillCallerTarnwick>(this)](bool watched) {
        SkillCallerTarnwick* s = self.Get();
        if (!watched || !s || s->isReloading_ || !s->canUsePredicate || !s->canUsePredicate()) return;
        s->OnUse();
    });
}

void SkillCallerTarnwick::OnUse() {
    EndNow();
    if (OnUseCallBack) OnUseCallBack();
    if (cdTime > 0.0f) Reload(cdTime, OnCooledDownCallBack);
    if (timeUse > 0.0f) {
        // The end is kept by this button, so a stopped overlay or a later use can end it early.
        endCall_ = engine::Tweens::DelayedCall(timeUse, [this] {
            endCall_ = nullptr;
            if (OnEndCallBack) OnEndCallBack();
        });
        endCall_->SetLink(gameObject());
    }
}

void SkillCallerTarnwick::Reload(float time, Action finish) {
    // An overlay from outside takes the running effect over: its finish ends it.
    CancelEnd();
    ShowOverlay(true);
    if (timer) timer->CountDown(time, nullptr);
    if (reloadProgress) reloadProgress->SetFillAmount(1.0f);
    if (reloadTween) reloadTween->Kill();
    isReloading_ = true;
    reloadTween = engine::Tweens::Number(1.0f, 0.0f, time, [this](float fill) {
        if (reloadProgress) reloadProgress->SetFillAmount(fill);
    });
    reloadTween->SetEase(engine::Ease::Linear).SetLink(gameObject()).OnComplete([this, finish = std::move(finish)] {
        reloadTween = nullptr;
        ShowOverlay(false);
        if (finish) finish();
        if (!reloadTween) isReloading_ = false;  // unless the finish started the next overlay
    });
}

void SkillCallerTarnwick::StopReload() {
    if (reloadTween) reloadTween->Kill();
    reloadTween = nullptr;
    ShowOverlay(false);
    isReloading_ = false;
    EndNow();
}

void SkillCallerTarnwick::ChangeReloadTime(float time) {
    cdTime = time;
    timeUse = time;
}

void SkillCallerTarnwick::ShowOverlay(bool on) {
    if (reloadGroup) reloadGroup->SetActive(on);
}

void SkillCallerTarnwick::EndNow() {
    if (!endCall_) return;
    CancelEnd();
    if (OnEndCallBack) OnEndCallBack();
}

void SkillCallerTarnwick::CancelEnd() {
    if (endCall_) endCall_->Kill();
    endCall_ = nullptr;
}
