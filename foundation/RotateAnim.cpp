/*
 * Start launches one looping relative rotation; at the default 360 degrees a pass ends where it
 * began, so restarts don't show.
 */
#include "foundation/RotateAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace FerroExtension::UI::Animation {

void RotateAnim::Start() {
    tween_ = engine::TransformTweens::DORotate(transform(), targetRotate, time, engine::RotateMode::WorldAxisAdd);
    tween_->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetUpdate(true);
}

}  // namespace FerroExtension::UI::Animation
