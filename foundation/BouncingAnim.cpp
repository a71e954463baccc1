#include "foundation/BouncingAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

void BouncingAnim::OnEnable() {
    if (!autoPlay || played) return;
    played = true;
    PlayAnim();
}

void BouncingAnim::PlayAnim() {
    StopAnim();
    using TT = engine::TransformTweens;
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(originalScale));
    bouncingTween = engine::Tweens::NewSequence();
    bouncingTweenY = engine::Tweens::NewSequence();
    float power = startBouncPower;
    float duration = firstBouncTime;
    for (int i = 0; i < numberOfBounc; ++i) {
        bouncingTween->Append(TT::DOScaleX(t, originalScale + power, duration));
        bouncingTweenY->Append(TT::DOScaleY(t, originalScale - power, duration));
        duration /= softScale;
        if (i == numberOfBounc - 1) {
            bouncingTween->Append(TT::DOScaleX(t, originalScale, duration));
            bouncingTweenY->Append(TT::DOScaleY(t, originalScale, duration));
        }
        power /= -softScale;
    }
    bouncingTween->Append(TT::DOScaleX(t, originalScale, delayTimePerLoop));
    bouncingTweenY->Append(TT::DOScaleY(t, originalScale, delayTimePerLoop));
    for (const auto& seq : {bouncingTween, bouncingTweenY}) {
        seq->SetLink(gameObject());
        if (Loop) seq->SetLoops(-1).SetUpdate(true);
    }
}

void BouncingAnim::StopAnim() {
    for (auto* seq : {&bouncingTween, &bouncingTweenY}) {
        if (*seq) (*seq)->Kill();
        seq->reset();
    }
    transform().SetLocalScale(glm::vec3(originalScale));
}

void BouncingAnim::AutoSetUp() {
    const Settings defaults;
    autoPlay = defaults.autoPlay;
    Loop = defaults.Loop;
    originalScale = defaults.originalScale;
    delayTimePerLoop = defaults.delayTimePerLoop;
    softScale = defaults.softScale;
    numberOfBounc = defaults.numberOfBounc;
    startBouncPower = defaults.startBouncPower;
    firstBouncTime = defaults.firstBouncTime;
    played = false;
}
