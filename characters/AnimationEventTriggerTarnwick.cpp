/*
 * Passes events from a model's animation clips on to callbacks registered by name. Awake finds the
 * animator and Listen subscribes to it; each event it raises then goes through PatchEvent, which
 * invokes the matching entry of the events map or does nothing when the name is unknown.
 */
#include "characters/AnimationEventTriggerTarnwick.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void AnimationEventTriggerTarnwick::Awake() { Listen(gameObject()->GetComponentInChildren<engine::Animator>(true)); }

engine::Animator* AnimationEventTriggerTarnwick::listened() const { return animator_.Get(); }

void AnimationEventTriggerTarnwick::Listen(engine::Animator* animator) {
    if (engine::Animator* old = animator_.Get()) old->animationEvent.Remove(token_);
    animator_ = animator;
    token_ = 0;
    if (!animator) return;
    // The subscriber captures a handle rather than this, so an event raised after the component is
    // gone finds null and is dropped.
    token_ = animator->animationEvent.Add([self = engine::Handle<AnimationEventTriggerTarnwick>(this)](const std::string& name) {
        if (auto* t = self.Get()) t->PatchEvent(name);
    });
}

engine::EventToken AnimationEventTriggerTarnwick::RegisterEvent(const std::string& name, std::function<void()> callback) {
    return events[name].Add(std::move(callback));
}

void AnimationEventTriggerTarnwick::UnregisterEvent(const std::string& name, engine::EventToken token) {
    if (auto it = events.find(name); it != events.end()) it->second.Remove(token);
}

void AnimationEventTriggerTarnwick::ClearEvents() {
    events.clear();
    OnEventsCleared.Invoke();
}

void AnimationEventTriggerTarnwick::PatchEvent(const std::string& name) {
    if (auto it = events.find(name); it != events.end()) it->second.Invoke();
}
