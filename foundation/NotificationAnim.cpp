/*
 * Builds one endless sequence out of two overlapping pairs of move and scale tweens, each eased by
 * a small local helper. Awake records the resting position that both the tweens and StopEffect
 * rely on. The sequence handle is kept so that a replay or a stop can kill the running loop.
 */
#include "foundation/NotificationAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {
engine::TweenPtr Eased(engine::TweenPtr tween, engine::Ease ease) {
    tween->SetEase(ease);
    return tween;
}
}  // namespace

void NotificationAnim::Awake() {
    originalPos = transform().localPosition();
    if (autoPlay) PlayEffect();
}

void NotificationAnim::PlayEffect() {
    // Two live loops would both write the same position and scale.
    if (sequence) sequence->Kill();
    using TT = engine::TransformTweens;
    engine::Transform& t = transform();
    t.SetLocalScale(OriginalScale);
    sequence = engine::Tweens::NewSequence();
    sequence->Insert(0, Eased(TT::DOLocalMove(t, originalPos + glm::vec3(0, MoveDistance, 0), TimeMove), MoveEase));
    sequence->Insert(0, Eased(TT::DOScale(t, TargetScale, TimeMove), ScaleEase));
    // The return pair starts when the first ends: with TimeMove 0.5, out over 0 to 0.5 s, back
    // over 0.5 to 1 s.
    sequence->Insert(TimeMove, Eased(TT::DOLocalMove(t, originalPos, TimeMove), MoveEase));
    sequence->Insert(TimeMove, Eased(TT::DOScale(t, OriginalScale, TimeMove), ScaleEase));
    sequence->SetLoops(-1).SetUpdate(true).SetLink(gameObject());
}

void NotificationAnim::StopEffect() {
    if (sequence) sequence->Kill();
    sequence.reset();
    transform().SetLocalScale(TargetScale);
    transform().SetLocalPosition(originalPos);
}
