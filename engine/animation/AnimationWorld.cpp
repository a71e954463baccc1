#include "engine/animation/AnimationWorld.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationWorld::AnimationWorld(Engine& owner) : engine_(&owner) {
    hook_ = engine_->AddHook(FramePhase::Animation, [this] { Update(Time::deltaTime()); });
}

AnimationWorld::~AnimationWorld() {
    if (engine_) engine_->RemoveHook(hook_);
}

AnimationWorld& AnimationWorld::Current() { return Engine::Get().Service<AnimationWorld>(); }

void AnimationWorld::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationWorld::Remove(Animator* a) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
    // One removed while the frame's pass runs is skipped by it.
    std::replace(snapshot_.begin(), snapshot_.end(), a, static_cast<Animator*>(nullptr));
}

void AnimationWorld::Update(float dt) {
    // Event listeners may enable or disable animators during the pass.
    snapshot_ = animators_;
    for (std::size_t i = 0; i < snapshot_.size(); ++i)
        if (Animator* a = snapshot_[i]) a->Advance(dt);
    snapshot_.clear();
}

}  // namespace engine
