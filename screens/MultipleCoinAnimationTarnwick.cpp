/*
 * Runs a looping tween that carries a needle between two marks, and turns the needle's position at
 * the moment of asking into a multiplier.
 */
#include "screens/MultipleCoinAnimationTarnwick.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

float MultipleCoinAnimationTarnwick::MultiplyAt(float x) {
    if (x >= -118.0f && x < -38.0f) return 5.0f;
    if (x >= -38.0f && x < 38.0f) return 6.0f;
    if (x >= 38.0f && x < 118.0f) return 4.0f;
    return 2.0f;
}

float MultipleCoinAnimationTarnwick::GetMultiply() const {
    // Without a needle the position lies far outside the bands, which selects 2.
    return MultiplyAt(arrow ? arrow->localPosition().x : 1e9f);
}

void MultipleCoinAnimationTarnwick::StartAnimation() {
    // Ends an earlier sweep first, so two loops never pull at one needle.
    StopAnimation();
    if (!arrow || !startPos || !endPos) return;
    arrow->SetLocalPosition(startPos->localPosition());
    moveSequence = engine::Tweens::NewSequence();
    auto there = engine::TransformTweens::DOLocalMove(*arrow, endPos->localPosition(), timeMove);
    there->SetEase(engine::Ease::InOutSine);
    auto back = engine::TransformTweens::DOLocalMove(*arrow, startPos->localPosition(), timeMove);
    back->SetEase(engine::Ease::InOutSine);
    // The way back starts when the way there ends, so one loop lasts 2 * timeMove.
    moveSequence->Insert(0.0f, there).Insert(timeMove, back);
    moveSequence->SetLoops(-1).SetUpdate(true).SetTarget(this);
}

void MultipleCoinAnimationTarnwick::StopAnimation() {
    if (moveSequence) moveSequence->Kill(false);
    moveSequence.reset();
}

bool MultipleCoinAnimationTarnwick::IsMoving() const { return moveSequence && moveSequence->IsActive(); }

void MultipleCoinAnimationTarnwick::OnDestroy() { StopAnimation(); }
