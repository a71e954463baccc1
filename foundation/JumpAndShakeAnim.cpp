/*
 * Plays an endless cycle of stretch, rise, shake, fall and second stretch as a coroutine on a
 * shared runner rather than on this element. Effect starts tweens and then waits for their
 * duration, while Tag marks each tween with this component. Stopping therefore takes two actions:
 * end the coroutine on the runner, then kill the tweens by target. Awake records the rest position
 * that the moves and StopEffect refer to.
 */
#include "foundation/JumpAndShakeAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FerroExtensionsManager.h"

namespace FerroExtension::UI {

using Runner = Common::FerroExtensionsManager;
using TT = engine::TransformTweens;

void JumpAndShakeAnim::Awake() {
    if (!rect) rect = gameObject()->GetComponent<engine::RectTransform>();
    // Must come before the autoplay call, since Effect computes its moves from originalPos.
    originalPos = transform().localPosition();
    if (autoPlay) PlayEffect();
}

void JumpAndShakeAnim::OnDestroy() {
    // The runner outlives this element; its sequence must not. A running sequence means the runner exists.
    if (currentEffect.IsRunning()) Runner::Instance()->StopCoroutine(currentEffect);
    engine::Tweens::KillTarget(this);
}

void JumpAndShakeAnim::PlayEffect() {
    Runner* runner = Runner::Instance();
    // Makes a second call a restart; otherwise two loops would drive the same transform.
    runner->StopCoroutine(currentEffect);
    engine::Tweens::KillTarget(this);
    currentEffect = runner->StartCoroutine(Effect());
}

void JumpAndShakeAnim::StopEffect() {
    // With nothing playing, the check avoids asking for the runner at all.
    if (currentEffect.IsRunning()) Runner::Instance()->StopCoroutine(currentEffect);
    currentEffect = {};
    engine::Tweens::KillTarget(this);
    transform().SetLocalScale(normalScale);
    transform().SetLocalPosition(originalPos);
}

void JumpAndShakeAnim::SetPivot(glm::vec2 pivot) {
    if (rect) rect->SetPivot(pivot);
}

// Real-time updates keep the tweens in step with the real-time waits in Effect. Without an ease
// argument the tween keeps the one it was created with.
void JumpAndShakeAnim::Tag(const engine::TweenPtr& tween, std::optional<engine::Ease> ease) {
    tween->SetUpdate(true).SetTarget(this);
    if (ease) tween->SetEase(*ease);
}

engine::Coroutine JumpAndShakeAnim::Effect() {
    using engine::WaitForSecondsRealtime;
    engine::Transform& t = transform();
    const auto linear = std::optional<engine::Ease>(engine::Ease::Linear);
    SetPivot(step1Pivot);
    co_await engine::WaitForEndOfFrame{};
    // The loop has no exit of its own; it ends when the coroutine is stopped from outside.
    for (;;) {
        Tag(TT::DOScale(t, stretchScale, timeStretch));
        co_await WaitForSecondsRealtime{timeStretch};

        Tag(TT::DOScale(t, normalScale, timeMove));
        // The height is taken from originalPos, not the current position, so repeated cycles do
        // not drift.
        Tag(TT::DOLocalMoveY(t, originalPos.y + moveDistance, timeMove), moveUpEase);
        co_await WaitForSecondsRealtime{timeMove};

        SetPivot(step2Pivot);
        co_await engine::WaitForEndOfFrame{};
        // The first swing covers half the arc in half the time, which keeps the speed constant.
        // With shakeAngle 10 and timeShake 0.1, it turns 10 degrees in 0.05 s, and each full swing
        // turns 20 degrees in 0.1 s. The whole shake takes seven times timeShake: two halves and
        // six full swings.
        Tag(TT::DOLocalRotate(t, {0, 0, -shakeAngle}, timeShake / 2), linear);
        co_await WaitForSecondsRealtime{timeShake / 2};
        for (int i = 0; i < 3; ++i) {
            Tag(TT::DOLocalRotate(t, {0, 0, shakeAngle}, timeShake), linear);
            co_await WaitForSecondsRealtime{timeShake};
            Tag(TT::DOLocalRotate(t, {0, 0, -shakeAngle}, timeShake), linear);
            co_await WaitForSecondsRealtime{timeShake};
        }
        // The last full swing ends at -shakeAngle, so another half swing brings the element
        // upright before the pivot changes.
        Tag(TT::DOLocalRotate(t, {0, 0, 0}, timeShake / 2), linear);
        co_await WaitForSecondsRealtime{timeShake / 2};

        SetPivot(step1Pivot);
        co_await engine::WaitForEndOfFrame{};
        Tag(TT::DOLocalMoveY(t, originalPos.y, timeMove2), moveDownEase);
        co_await WaitForSecondsRealtime{timeMove2};

        Tag(TT::DOScale(t, stretchScale2, timeStretch2));
        co_await WaitForSecondsRealtime{timeStretch2};
        Tag(TT::DOScale(t, normalScale, timeStretch2));
        co_await WaitForSecondsRealtime{timeStretch2};

        // The pause between cycles comes after the scale is back to normal, so the element rests
        // in its usual shape.
        co_await WaitForSecondsRealtime{timeDelay};
        SetPivot(step1Pivot);
        co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace FerroExtension::UI
