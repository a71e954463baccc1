#include "characters/AnimationEventTriggerTarnwick.h"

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
