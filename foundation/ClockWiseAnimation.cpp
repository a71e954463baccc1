#include "foundation/ClockWiseAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace FerroExtension::UI::Animation {

namespace {
constexpr float kSwing = 89.0f;  // degrees either side of upright
}

engine::Transform& ClockWiseAnimation::Needle() const { return rect ? *rect : transform(); }

void ClockWiseAnimation::OnEnable() {
    StopClock();
    StartClock();
}

void ClockWiseAnimation::StartClock() {
    if (currentSeq) currentSeq->Kill();
    engine::Transform& t = Needle();
    t.SetLocalEulerAngles({0, 0, kSwing});
    using TT = engine::TransformTweens;
    engine::TweenPtr down = TT::DOLocalRotate(t, {0, 0, -kSwing}, timeDo);
    down->SetEase(engine::Ease::InOutSine);
    engine::TweenPtr up = TT::DOLocalRotate(t, {0, 0, kSwing}, timeDo);
    up->SetEase(engine::Ease::InOutSine);
    currentSeq = engine::Tweens::NewSequence();
    currentSeq->Insert(0, down).Insert(timeDo, up);
    currentSeq->SetLoops(-1).SetUpdate(true).SetLink(t.gameObject());
}

void ClockWiseAnimation::StopClock() {
    if (currentSeq) currentSeq->Kill();
    currentSeq.reset();
}

int ClockWiseAnimation::GetMultiplyByAngle() const {
    const float q = Needle().localRotation().z;
    if (q <= -0.6f) return 5;
    if (q >= -0.6111111f && q < -0.21111111f) return 4;
    if (q >= -0.2f && q < 0.44444445f) return 3;
    return 2;
}

}  // namespace FerroExtension::UI::Animation
