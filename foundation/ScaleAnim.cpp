/*
 * Runs a two-part scale sequence in an endless loop, started either by the first enable or by a
 * direct PlayAnim call. Both PlayAnim and StopAnim kill the previous sequence and put the scale
 * back to originalScale.
 */
#include "foundation/ScaleAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace FerroExtension::UI::Animation {

namespace {
engine::TweenPtr Eased(engine::TweenPtr tween, engine::Ease ease) {
    tween->SetEase(ease);
    return tween;
}
}  // namespace

void ScaleAnim::OnEnable() {
    // isPlay is never cleared here, so enabling the element again after StopAnim does not restart
    // the pulse.
    if (!autoPlay || isPlay) return;
    isPlay = true;
    PlayAnim();
}

void ScaleAnim::PlayAnim() {
    if (scaleTween) scaleTween->Kill();
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(originalScale));
    using TT = engine::TransformTweens;
    scaleTween = engine::Tweens::NewSequence();
    scaleTween->Insert(0, Eased(TT::DOScale(t, scale, time), engine::Ease::InOutSine));
    // Starts as the outward part ends; the defaults 0.7 and 0.4 make a cycle of 1.1 s.
    scaleTween->Insert(time, Eased(TT::DOScale(t, originalScale, time2), engine::Ease::InOutSine));
    scaleTween->SetLoops(-1).SetUpdate(true).SetLink(gameObject());
}

void ScaleAnim::StopAnim() {
    if (scaleTween) scaleTween->Kill();
    scaleTween.reset();
    transform().SetLocalScale(glm::vec3(originalScale));
}

}  // namespace FerroExtension::UI::Animation
