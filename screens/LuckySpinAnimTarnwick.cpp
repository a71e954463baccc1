/*
 * Turns the wheel to a drawn slot with one sequence of two number tweens, first to a peak past the
 * slot and then back to it. currentAngle and restZ_ are set before the motion starts, so a cut
 * spin can be put at its resting angle and the next one starts from there.
 */
#include "screens/LuckySpinAnimTarnwick.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {
float Wrap(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
float ZOf(const engine::Transform& t) { return t.localEulerAngles().z; }
void SetZ(engine::Transform& t, float z) {
    glm::vec3 e = t.localEulerAngles();
    e.z = z;
    t.SetLocalEulerAngles(e);
}
}  // namespace

void LuckySpinAnimTarnwick::PlaySpinAnim(int rewardIndex, std::function<void()> finish) {
    Stop();
    const float target = totalAngle / static_cast<float>(itemCount) * static_cast<float>(rewardIndex);
    // Adding currentAngle undoes the last landing before target is applied. With the defaults and
    // the face at 0, a first spin to slot 2 has target 120 and turns 4320 + 14 - 120 + 5.9 =
    // 4219.9; it settles at 4205.9, which wraps to 245.9.
    float turn = totalAngle * round + additionAngle + currentAngle - target;
    if (timeSpin == 0) turn += delta;
    currentAngle = target;
    timeSpin += 1;
    if (!Spinner) {
        if (finish) finish();
        return;
    }
    // The angle is tweened as a number and written whole each frame: a Z turn
    // of thousands of degrees cannot be read back from a rotation.
    engine::Transform* spinner = Spinner;
    const float start = ZOf(*spinner);
    const float peak = start + turn;
    restZ_ = peak - additionAngle;
    auto turnTween = engine::Tweens::Number(start, peak, spinTime, [spinner](float z) { SetZ(*spinner, z); });
    turnTween->SetEase(ease);
    auto settle = engine::Tweens::Number(peak, restZ_, spinTime2, [spinner](float z) { SetZ(*spinner, z); });
    settle->SetEase(engine::Ease::OutBounce);
    auto seq = engine::Tweens::NewSequence();
    seq->Append(turnTween);
    seq->Append(settle);
    seq->SetUpdate(true);
    seq->SetTarget(this);
    seq->SetLink(gameObject());
    seq->OnComplete([this, finish = std::move(finish)] {
        tween_.reset();
        if (Spinner) SetZ(*Spinner, Wrap(restZ_));
        if (finish) finish();
    });
    tween_ = seq;
}

void LuckySpinAnimTarnwick::Stop() {
    if (!tween_) return;
    // The member is emptied before Kill, so a call to Stop from within it returns at once.
    engine::TweenPtr t = std::move(tween_);
    tween_.reset();
    t->Kill(false);
    if (Spinner) SetZ(*Spinner, Wrap(restZ_));
}

float LuckySpinAnimTarnwick::RestAngle() const { return Spinner ? Wrap(ZOf(*Spinner)) : 0.0f; }

void LuckySpinAnimTarnwick::OnDestroy() { Stop(); }
